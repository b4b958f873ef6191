/*
 * Holds the names of the script verbs and builds the handler table that goes with them. Both are
 * indexed by the verb code: the interpreter finds a handler through the table, and the handler
 * gets its own name for messages from the array. The table is assembled on the first call of
 * standard_verbs() by letting each group of verbs register its handlers. A code that no group
 * registers keeps a null handler.
 */
#include "preschool/core/verbs/verb_table.h"

namespace pebbrin {

namespace {
using F = verb_family;
}  // namespace

// The position is the verb code, so entries cannot be reordered or inserted without changing the
// codes in the add functions and in verb_code. PLAY stands at 1 and HOSTSPEECHCHANGEBASE at 88,
// the last of 89. Surplus entries do not compile, but a missing one would go unnoticed and leave
// an empty name at the end.
const std::array<verb_entry, kVerbCount> verb_names{{
    {"BAD_COMMAND", F::none},
    {"PLAY", F::play},
    {"PLAYCHANGEBASE", F::play},
    {"HOSTPLAY", F::play},
    {"HOSTPLAYRELOCATE", F::play},
    {"UPDATEFIELD", F::flow},
    {"GETFIELD", F::flow},
    {"UPDATEALLOBJECTS", F::object},
    {"WALKTO", F::play},
    {"CHANGEGOAL", F::flow},
    {"RETURNTOPREVIOUSGOAL", F::flow},
    {"CHANGESCENE", F::scene},
    {"CHANGEBACK", F::scene},
    {"EXITGAME", F::scene},
    {"TEXT", F::flow},
    {"DRIFT", F::play},
    {"SETMOOD", F::play},
    {"EVENT", F::flow},
    {"SET", F::flow},
    {"HOSTTURN", F::none},
    {"RESETTOTALCOUNTER", F::flow},
    {"EVALUATEMAJORGOAL", F::flow},
    {"SETRLI", F::play},
    {"DORLI", F::play},
    {"SLIDEOFFSHELF", F::object},
    {"EVALUATECONDITION", F::flow},
    {"IF", F::flow},
    {"RETURNTOUSER", F::flow},
    {"RESTORESHELFPOSITION", F::object},
    {"SNAPTO", F::object},
    {"PLAYSOUND", F::play},
    {"PAUSEGAME", F::scene},
    {"MATH", F::flow},
    {"STOREVAR", F::flow},
    {"SUBSTRING", F::flow},
    {"EQUATION", F::flow},
    {"GET", F::play},
    {"PUTIT", F::play},
    {"GRAB", F::play},
    {"EXCHANGECARRYICON", F::play},
    {"SWAPSCREEN", F::scene},
    {"EYESONLYHOST", F::play},
    {"FULLBODYHOST", F::play},
    {"RETURNTOPREVIOUSASSET", F::object},
    {"RETURNTOINITIALASSET", F::object},
    {"RETURNTOINITIALPOS", F::object},
    {"POINTTO", F::play},
    {"MOVETONEXTPOS", F::play},
    {"HOWMANY", F::object},
    {"TAKEDOWN", F::object},
    {"ADDLISTITEM", F::flow},
    {"DELETELISTITEM", F::flow},
    {"CHANGELISTITEM", F::flow},
    {"GETLISTITEM", F::flow},
    {"COUNTLIST", F::flow},
    {"STORELIST", F::flow},
    {"FOREACH", F::flow},
    {"WHATSINAREA", F::object},
    {"STORELISTRANDOM", F::flow},
    {"MOVEOBJECT", F::object},
    {"MOVEOBJECTUNTILREACHABLE", F::object},
    {"DRAWTOBACKGROUND", F::scene},
    {"RETURNTOPREVIOUSOBJECTTYPE", F::object},
    {"OPENDEBUGWINDOW", F::none},
    {"SETINITIALBITMAP", F::object},
    {"SETINITIALPOSITION", F::object},
    {"EXCHGBYOBJECTCENTER", F::object},
    {"SWITCHTOCARRYHOTSPOT", F::object},
    {"SWITCHTOINITIALHOTSPOT", F::object},
    {"DEFINITIONMATH", F::flow},
    {"PERFORM", F::flow},
    {"MOVETOFRONT", F::object},
    {"MOVETOBACK", F::object},
    {"INTERRUPTON", F::flow},
    {"INTERRUPTOFF", F::flow},
    {"WHILE", F::flow},
    {"WHILEEACH", F::flow},
    {"FLASH", F::object},
    {"CHANGEPRIORITY", F::object},
    {"SETCURSOR", F::scene},
    {"LOADCONTAINER", F::scene},
    {"NONINT_HOSTPLAY", F::play},
    {"NONINT_HOSTPLAYRELOCATE", F::play},
    {"DISABLEAMBIENTS", F::scene},
    {"ENABLEAMBIENTS", F::scene},
    {"HOSTSPEECH", F::play},
    {"WRITETOLOGFILE", F::scene},
    {"TIMESTAMP", F::scene},
    {"HOSTSPEECHCHANGEBASE", F::play},
}};

// The static is initialised once, on the first call, and that is thread-safe in C++11 and later.
// Callers share one constant table. If two groups register the same code, the later call in this
// list wins, because add() overwrites the entry.
const verb_table& standard_verbs() {
  static const verb_table table = [] {
    verb_table made;
    add_variable_verbs(made);
    add_flow_verbs(made);
    add_scene_verbs(made);
    add_play_verbs(made);
    add_host_verbs(made);
    add_object_verbs(made);
    add_placement_verbs(made);
    return made;
  }();
  return table;
}

}  // namespace pebbrin
