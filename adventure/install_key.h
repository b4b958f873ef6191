// Where the installation directory is recorded among the registry-like settings values.
#pragma once

namespace vorrit {

inline constexpr const char* kSettingsTitle = "vorrit";
inline constexpr const char* kInstallKey = "HKEY_CLASSES_ROOT\\Yarrowind\\TamselVoyavellen";
inline constexpr const char* kInstallValue = "";  // the key's default value

// The file whose presence tells the title's disc from any other.
inline constexpr const char* kDiscProbeFile = "TSL000\\SCRN000.PCX";

}  // namespace vorrit
