// The verb names of the preschool title's compiled scripts, in code order (the writer's own copy of the
// script language's verb list), so that scripts can be written with verbs by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace datakit {

inline constexpr std::array<std::string_view, 89> kScriptVerbNames{
    "BAD_COMMAND",
    "PLAY",
    "PLAYCHANGEBASE",
    "HOSTPLAY",
    "HOSTPLAYRELOCATE",
    "UPDATEFIELD",
    "GETFIELD",
    "UPDATEALLOBJECTS",
    "WALKTO",
    "CHANGEGOAL",
    "RETURNTOPREVIOUSGOAL",
    "CHANGESCENE",
    "CHANGEBACK",
    "EXITGAME",
    "TEXT",
    "DRIFT",
    "SETMOOD",
    "EVENT",
    "SET",
    "HOSTTURN",
    "RESETTOTALCOUNTER",
    "EVALUATEMAJORGOAL",
    "SETRLI",
    "DORLI",
    "SLIDEOFFSHELF",
    "EVALUATECONDITION",
    "IF",
    "RETURNTOUSER",
    "RESTORESHELFPOSITION",
    "SNAPTO",
    "PLAYSOUND",
    "PAUSEGAME",
    "MATH",
    "STOREVAR",
    "SUBSTRING",
    "EQUATION",
    "GET",
    "PUTIT",
    "GRAB",
    "EXCHANGECARRYICON",
    "SWAPSCREEN",
    "EYESONLYHOST",
    "FULLBODYHOST",
    "RETURNTOPREVIOUSASSET",
    "RETURNTOINITIALASSET",
    "RETURNTOINITIALPOS",
    "POINTTO",
    "MOVETONEXTPOS",
    "HOWMANY",
    "TAKEDOWN",
    "ADDLISTITEM",
    "DELETELISTITEM",
    "CHANGELISTITEM",
    "GETLISTITEM",
    "COUNTLIST",
    "STORELIST",
    "FOREACH",
    "WHATSINAREA",
    "STORELISTRANDOM",
    "MOVEOBJECT",
    "MOVEOBJECTUNTILREACHABLE",
    "DRAWTOBACKGROUND",
    "RETURNTOPREVIOUSOBJECTTYPE",
    "OPENDEBUGWINDOW",
    "SETINITIALBITMAP",
    "SETINITIALPOSITION",
    "EXCHGBYOBJECTCENTER",
    "SWITCHTOCARRYHOTSPOT",
    "SWITCHTOINITIALHOTSPOT",
    "DEFINITIONMATH",
    "PERFORM",
    "MOVETOFRONT",
    "MOVETOBACK",
    "INTERRUPTON",
    "INTERRUPTOFF",
    "WHILE",
    "WHILEEACH",
    "FLASH",
    "CHANGEPRIORITY",
    "SETCURSOR",
    "LOADCONTAINER",
    "NONINT_HOSTPLAY",
    "NONINT_HOSTPLAYRELOCATE",
    "DISABLEAMBIENTS",
    "ENABLEAMBIENTS",
    "HOSTSPEECH",
    "WRITETOLOGFILE",
    "TIMESTAMP",
    "HOSTSPEECHCHANGEBASE",
};

// The code of the verb named `name` (exact upper case); 0 (BAD_COMMAND) for an unknown name.
constexpr std::uint16_t verb_code(std::string_view name) {
  for (std::size_t i = 0; i < kScriptVerbNames.size(); ++i) {
    if (kScriptVerbNames[i] == name) return static_cast<std::uint16_t>(i);
  }
  return 0;
}

}  // namespace datakit
