// The messages a person sees, written out here rather than taken from the program, so that a changed text
// fails a test instead of changing the test with it.
#pragma once

#include <string>

namespace expected {

// Holds the exact captions and texts that tests compare with the boxes the game shows, so spaces,
// line breaks and odd spellings count. Fixed texts are inline constexpr pointers, which several
// test sources can include without clashing definitions. Texts that mention a file are built by
// small functions taking its name.
inline constexpr const char* kErrorCaption = "TAMSEL VOYAVELLEN";
// Differs from the error caption only in its capitals, so a comparison has to respect case.
inline constexpr const char* kQuestionCaption = "Tamsel Voyavellen";
inline constexpr const char* kCdMissing =
    "Tamsel CD-ROM missing, please insert it into CD-ROM and try again.\n Exiting.";
// Adjacent literals join with nothing added between them, so the line breaks and leading spaces
// must stand inside the quotes.
inline constexpr const char* kNotInstalled =
    "You have not installed Tamsel Voyavellen!\n"
    " You must run 'setup.exe' from your Tamsel Voyavellen CDROM.\n"
    " Program will exit";
inline constexpr const char* kSoundFailure = "There is a failure with the sound driver.\n Tamsel will exit";
inline constexpr const char* kNoMemory =
    "You do not have enough memory to run this program.\n"
    " Please see the troubleshooting guide in the manual.\n"
    " This program will exit";
inline constexpr const char* kNot256Colours =
    "You are currently not in 256 color mode. Tamsel Voyavellen \n"
    "will run in higher color modes, but performance will be affected.\n"
    " Would you still like to continue?";
// Expected while a game is in progress and unfinished, even when it waits behind the name card.
inline constexpr const char* kCloseQuestion =
    "Exiting this way will NOT save your game.\n"
    "You must exit through the menu to save your game.\n"
    "Are you sure you want to quit?";
// With no game that the menu could save, closing only asks.
inline constexpr const char* kCloseQuestionNoGame = "Are you sure you want to quit?";
inline constexpr const char* kDisplayFailure = "failure: WinGCreateDC()";
inline constexpr const char* kCannotOpenScript = "Can't open this script file.";
// The name goes in as given, with no folder or quotes added: "scrn070.pcx" yields "Please check if
// scrn070.pcx exists in your directory".
inline std::string BackgroundMissing(const std::string& name) {
  return "Couldn't load the PCX or BMP Background file. Please check if " + name +
         " exists in your directory with the .rsl file";
}
inline std::string MaskMissing(const std::string& name) {
  return "Couldn't load the PCX or BMP Click zone (mask)file. Please check if " + name +
         " exists in your directory with the .rsl file";
}

inline std::string CannotOpen(const std::string& name) {
  return "Can't open " + name;
}
inline constexpr const char* kUncompressedMovieFrame = "UNCOMPRESSED... better put it in...";
inline constexpr const char* kBadMovieFrame = "ERROR! AVC DATA MALFUNCTION";
inline constexpr const char* kGlyphSheetMissing = "can't load the selected text.pcx file";

// The PCX texts have no "failure: " prefix, unlike the BMP ones below.
inline constexpr const char* kPcxNot256Colours = "This is not a 256 color pcx image";
inline constexpr const char* kPcxDamaged = "This .pcx file is damaged";
inline constexpr const char* kBmpWrongSize = "failure: This is not a 640X400 or 640X480 BMP file";
inline constexpr const char* kBmpNot256Colours = "failure: This is not a 256 color BMP file";
inline constexpr const char* kBmpCompressed = "failure: This BMP file is compressed";
inline constexpr const char* kBmpDamaged = "failure: This BMP file is damaged";

}  // namespace expected
