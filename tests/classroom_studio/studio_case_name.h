// Parameterised cases of the studio tests are named by their `name` field.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

struct NamedCase {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return testing_names::case_name(info.index, info.param.name);
  }
};
