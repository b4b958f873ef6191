// The paper a queue prints on, asked of a daemon that lists the sheets of a stock PDF printer's PPD as the
// printing service gives them: a Letter-sized sheet without margins (the PPD's "AnsiA"), Letter with its
// margins, a 17 x 11 in sheet, A4 and Legal. The service names the second Letter-sized sheet
// "oe_letter_8.5x11in"; libcups' lookup by that name answered with the 17 x 11 in sheet (a size outside its
// own table, as that name is, is all it takes), so that every page went out on a sheet twice as wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer/cups/cups_service.h"
#include "platform/printer/cups/print_service.h"
#include "tests/case_name.h"
#include "tests/printer_queue/paper_print.h"
#include "tests/printer_queue/stand_in_daemon.h"

namespace {

using namespace std::chrono_literals;

struct Sheet {
  int width;
  int length;
  int margin;  // the same on every side
};

constexpr Sheet kAnsiA{21590, 27940, 0};
constexpr Sheet kLetter{21590, 27940, 635};
constexpr Sheet kSeventeenByEleven{43180, 27940, 0};
constexpr Sheet kA4{20990, 29704, 635};      // in whole points, as a PPD gives it
constexpr Sheet kPoster{20000, 25000, 300};  // a size of the queue's own, outside libcups' table
constexpr Sheet kLegal{21590, 35560, 635};

// The queue's printer attributes, naming `media` as its default paper.
ipp_t* queue_attributes(const std::string& media) {
  ipp_t* attributes = ippNew();
  ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "letterpdf");
  ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
               "ipp://localhost/printers/letterpdf");
  ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
  ippAddString(attributes, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, media.c_str());
  ipp_attribute_t* database = nullptr;
  for (const Sheet& sheet : {kAnsiA, kLetter, kPoster, kSeventeenByEleven, kA4, kLegal}) {
    ipp_t* size = ippNew();
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", sheet.width);
    ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", sheet.length);
    ipp_t* entry = ippNew();
    ippAddCollection(entry, IPP_TAG_ZERO, "media-size", size);
    ippDelete(size);
    for (const char* side :
         {"media-bottom-margin", "media-left-margin", "media-right-margin", "media-top-margin"})
      ippAddInteger(entry, IPP_TAG_ZERO, IPP_TAG_INTEGER, side, sheet.margin);
    if (database == nullptr)
      database = ippAddCollection(attributes, IPP_TAG_PRINTER, "media-col-database", entry);
    else
      ippSetCollection(attributes, &database, ippGetCount(database), entry);
    ippDelete(entry);
  }
  return attributes;
}

// The queue's entry in the list of queues (CUPS-Get-Printers): its attributes, with the paper's name only
// when `listed`. libcups takes a name there as the queue's option, where the person's own choice (lpoptions)
// goes.
ipp_t* listing_of(ipp_t* attributes, bool listed) {
  ipp_t* listing = ippNew();
  ippCopyAttributes(
      listing, attributes, 0,
      [](void* named, ipp_t*, ipp_attribute_t* attribute) {
        return *static_cast<bool*>(named) || std::string(ippGetName(attribute)) != "media-default" ? 1 : 0;
      },
      &listed);
  return listing;
}

struct Case {
  const char* media;
  bool listed;  // the name is in the queue's list entry too, as the person's lpoptions choice comes
  std::optional<plat::Paper> paper;
};

constexpr plat::Paper kLetterPaper{21590, 27940, 635, 635, 635, 635};
constexpr plat::Paper kA4Paper{20990, 29704, 635, 635, 635, 635};

const Case kCases[] = {
    {"oe_letter_8.5x11in", true, kLetterPaper},
    {"oe_letter_8.5x11in", false, kLetterPaper},
    {"na_letter_8.5x11in", true, kLetterPaper},
    {"iso_a4_210x297mm", false, kA4Paper},
    {"A4", false, kA4Paper},  // PPD names
    {"Letter", true, kLetterPaper},
    {"iso-a4", true, kA4Paper},  // a legacy name
    {"custom_17x11in_17x11in", true, plat::Paper{43180, 27940, 0, 0, 0, 0}},
    {"custom_200x250mm_200x250mm", true, plat::Paper{20000, 25000, 300, 300, 300, 300}},
    // A size the queue does not list: that paper still, with margins any printer prints within.
    {"iso_a5_148x210mm", true, plat::Paper{14800, 21000, 635, 635, 1270, 1270}},
    {"stationery", true, std::nullopt},  // a name that gives no size
    // Names as the lp manual gives them, and others in capitals of their own: the queue's sheet all the same.
    {"a4", true, kA4Paper},
    {"letter", true, kLetterPaper},
    {"legal", true, plat::Paper{21590, 35560, 635, 635, 635, 635}},
    {"LEGAL", false, plat::Paper{21590, 35560, 635, 635, 635, 635}},
    {"ISO-A4", true, kA4Paper},
    {"NA_LETTER_8.5X11IN", false, kLetterPaper},
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.media << (c.listed ? " (chosen)" : " (the queue's)");
}

class DefaultPaper : public testing::TestWithParam<Case> {};

TEST_P(DefaultPaper, IsThePaperTheQueueNames) {
  const Case& c = GetParam();
  ipp_t* attributes = queue_attributes(c.media);
  testing_cups::StandInDaemon daemon(1 << 20, listing_of(attributes, c.listed), attributes);
  ASSERT_NE(daemon.port(), 0);
  // For this thread, where the service is asked (libcups reads CUPS_SERVER only once).
  cupsSetServer(("127.0.0.1:" + std::to_string(daemon.port())).c_str());
  plat::CupsService service(3000ms);
  EXPECT_EQ(service.default_paper("letterpdf"), c.paper);
  cupsSetServer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultPaper, testing::ValuesIn(kCases), [](const auto& info) {
  return testing_names::case_name(info.index,
                                  std::string(info.param.media) + (info.param.listed ? "_chosen" : "_queue"));
});

// The job is opened on the paper its page was laid out for, by size and margins, so that the queue does not
// put it on its own default: a person's choice of A4 on a Letter queue came out shrunk onto Letter.
TEST(JobPaper, TheJobAsksForThePaperItsPageWasLaidOutFor) {
  testing_cups::StandInDaemon daemon(1 << 20);
  ASSERT_NE(daemon.port(), 0);
  cupsSetServer(("127.0.0.1:" + std::to_string(daemon.port())).c_str());
  plat::CupsService service(3000ms);
  struct : plat::ServiceWatch {
    bool keep_waiting() override { return true; }
    void progressed() override {}
    bool may_finish() override { return true; }
  } watch;
  EXPECT_EQ(
      service.create_job("letterpdf", "Certificate", plat::Paper{20990, 29704, 500, 300, 700, 400}, watch),
      7);
  EXPECT_EQ(daemon.job_media(),
            "{media-size={x-dimension=20990 y-dimension=29704} media-bottom-margin=400 media-left-margin=500 "
            "media-right-margin=300 media-top-margin=700}");
  cupsSetServer(nullptr);
}

}  // namespace
