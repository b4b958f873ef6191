// The title's own texts: window name, message captions and the messages of the shell and the scene loader.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/files/run_folder.h"

namespace vorrit {

// A file or folder of this computer (named in UTF-8) as a box shows it: every box that names one takes it
// from here, so that "für" reads as the folder is named, as the other titles' boxes show it.
inline std::string ShownPath(std::string_view host_path) {
  // A path through a folder the run holds names that folder where it stands now.
  return plat::box_text_from_host(plat::shown_host_path(host_path));
}

// A box in the title's own words, followed by the file it is about and what is wrong with that file.
inline std::string WithFileProblem(std::string_view words, std::string_view path, std::string_view problem) {
  return std::string(words) + "\n" + ShownPath(path) + ": " + std::string(problem) + ".";
}

inline constexpr const char* kWindowTitle = "Tamsel 2 version 1.0";
inline constexpr const char* kErrorCaption = "TAMSEL VOYAVELLEN";
inline constexpr const char* kQuestionCaption = "Tamsel Voyavellen";

inline constexpr const char* kCdMissing =
    "Tamsel CD-ROM missing, please insert it into CD-ROM and try again.\n Exiting.";
// The disc is there, but out of reach: `refused_way` names what on its way keeps it so and why (another
// account's link, a folder this account cannot enter, a loop of links), and `ask` whom to ask ("Ask the
// account kim" for a closed folder of hers, "Ask whoever looks after this computer" otherwise).
inline std::string DiscOutOfReach(const std::string& refused_way, const std::string& ask) {
  return "Tamsel CD-ROM cannot be read: " + refused_way + ".\n " + ask +
         " to let this account read the disc.\n Exiting.";
}
inline constexpr const char* kNotInstalled =
    "You have not installed Tamsel Voyavellen!\n"
    " You must run 'setup.exe' from your Tamsel Voyavellen CDROM.\n"
    " Program will exit";
inline std::string InstallNotWritable(const std::string& folder) {
  return "Tamsel Voyavellen cannot write into its installation folder " + ShownPath(folder) +
         "\n (saved games and pages are kept there).\n Program will exit";
}
// The installation folder is there, but what `trouble` names keeps this account from keeping games in it.
inline std::string InstallFolderUnusable(const std::string& trouble) {
  return "Tamsel Voyavellen cannot keep saved games in its installation folder.\n " + trouble +
         ".\n Program will exit";
}
inline constexpr const char* kSoundFailure = "There is a failure with the sound driver.\n Tamsel will exit";
inline constexpr const char* kNoMemory =
    "You do not have enough memory to run this program.\n"
    " Please see the troubleshooting guide in the manual.\n"
    " This program will exit";
inline constexpr const char* kNot256Colours =
    "You are currently not in 256 color mode. Tamsel Voyavellen \n"
    "will run in higher color modes, but performance will be affected.\n"
    " Would you still like to continue?";
inline constexpr const char* kCloseQuestion =
    "Exiting this way will NOT save your game.\n"
    "You must exit through the menu to save your game.\n"
    "Are you sure you want to quit?";
inline constexpr const char* kCloseQuestionNoGame = "Are you sure you want to quit?";

inline constexpr const char* kDisplayFailure = "failure: WinGCreateDC()";

inline constexpr const char* kCannotOpenScript = "Can't open this script file.";
inline std::string BackgroundMissing(const std::string& name) {
  return "Couldn't load the PCX or BMP Background file. Please check if " + name +
         " exists in your directory with the .rsl file";
}
inline std::string MaskMissing(const std::string& name) {
  return "Couldn't load the PCX or BMP Click zone (mask)file. Please check if " + name +
         " exists in your directory with the .rsl file";
}
inline constexpr const char* kPictureError = "error";

// A developer's note: scene 14 entered from a place that has no postcard picture.
inline constexpr const char* kNoPostcardHere =
    "This location has no postcard; the card keeps its own picture.";

}  // namespace vorrit
