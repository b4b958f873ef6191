// The start-up steps that find the title's files and open its data: the drive table and directories, the
// script, picture and sound files with the sound mixer (noting what is wrong with each file, for the title to
// tell), and the scene switch's loading and purging of resources.
#include "framework/app/mm_application.h"
#include "framework/pictures/picture_heap.h"
#include "framework/resources/resource_user.h"
#include "framework/resources/script_file.h"
#include "framework/sound/sound_heap.h"
#include "framework/sound/sound_mixer.h"
#include "framework/streams/cd_file_stream.h"
#include "framework/streams/drives.h"
#include "framework/streams/paths.h"
#include "platform/files/closed_folder.h"
#include "platform/files/way_walk.h"

namespace {

// What keeps the disc out of this account's reach (`why`, about `at`), and whom to ask for it: a folder this
// account cannot enter (a parent's copy of the disc, 0700) is told as every title tells it, with its owner.
std::string CannotReadTheDisc(const std::string& at, const std::string& why, bool closed_folder) {
  if (!closed_folder)
    return "cannot be read: " + why +
           ". Ask whoever looks after this computer to let this account read the disc";
  const plat::ClosedFolderWords words = plat::closed_folder_words(at, at, plat::FolderRefusal::Entry);
  return "cannot be read: " + words.refused + ". " + words.ask + " to let this account read the disc";
}

}  // namespace

int MMApplication::GetDataFolders(DataFolders&) {
  return 0;
}

int MMApplication::InitDirectories() {
  DataFolders folders;
  const bool titleFolders = GetDataFolders(folders) != 0;
  if (titleFolders &&
      !MMMountStandardDrives(folders.program, plat::Volumes(folders.volumes), folders.settings)) {
    SetErrorCode(kErrorDirectories);
    return 0;
  }
  MMCDFileStream::SetDefaultTexts();
  MMCDFileStream::SetDialogs(&platform_.dialogs());

  MMDirectory program;
  if (MMGetProgramDirectory(program)) {
    appDirectory.Assign(program.c_str());
  } else if (titleFolders) {
    MMCDFileStream::SetDialogs(nullptr);
    SetErrorCode(kErrorDirectories);
    return 0;
  }
  // No disc of that label is no error: the files may all be on the hard disk.
  MMFixedString<256> label;
  MMDirectory disc;
  if (GetResourceListItem(kVolumeLabelString, 0, label) != 0 && MMFindVolume(label.Text(), disc)) {
    cdDirectory.Assign(disc.c_str());
  } else {
    cdDirectory.Assign("");
  }
  return 1;
}

int MMApplication::UninitDirectories() {
  // The box belongs to the platform's dialogs, which may not outlive the application.
  MMCDFileStream::SetDialogs(nullptr);
  return 1;
}

int MMApplication::FindFile(const char* name, MMFixedString<256>& outDirectory) {
  for (const MMFixedString<256>* directory : {&appDirectory, &cdDirectory}) {
    if (directory->Text()[0] != '\0' && MMFileExists(directory->Text(), name)) {
      outDirectory.Assign(directory->Text());
      return 1;
    }
  }
  outDirectory.Assign("");
  return 0;
}

void MMApplication::NoteDataFile(std::int16_t step, const char* name, bool found, const char* directory,
                                 const MMDataFileCheck& check) {
  DataFileProblem noted;
  noted.step = step;
  noted.name = name;
  if (!found) {
    noted.problem = "was not found";
    noted.refused = true;
    // A link another account made at its name is no missing file: the link is named, and why it is not
    // followed.
    for (const MMFixedString<256>* folder : {&appDirectory, &cdDirectory}) {
      if (folder->Text()[0] == '\0' || !noted.path.empty()) continue;
      std::string dosPath;
      MMJoinPath(dosPath, folder->Text(), name);
      if (const std::optional<MMRefusedWay> refused = MMRefusedLink(dosPath)) {
        noted.path = refused->at;
        noted.problem = CannotReadTheDisc(refused->at, refused->why, refused->closed_folder);
      }
    }
    // A disc whose label cannot be read for such a way, or whose folder itself this account cannot enter,
    // is found by no label at all.
    for (const MMDriveMapping& drive : MMMountedDrives()) {
      if (drive.type != MMDriveType::CdRom || !noted.path.empty()) continue;
      if (const plat::WayEnd way = plat::folder_entry_trouble(drive.host_folder);
          way.trouble == plat::WayTrouble::ForeignLink || way.trouble == plat::WayTrouble::ClosedFolder ||
          way.trouble == plat::WayTrouble::LinkLoop) {
        noted.path = way.at;
        noted.problem = CannotReadTheDisc(way.at, std::string(plat::describe(way.trouble)),
                                          way.trouble == plat::WayTrouble::ClosedFolder);
      }
    }
  } else if (!check.problem.empty()) {
    noted.problem = check.problem;
    noted.refused = true;
  } else if (check.damagedItems > 0) {
    const char* items = step == kErrorScripts      ? "records"
                        : step == kErrorPictures   ? "pictures"
                        : step == kErrorSounds     ? "sounds"
                        : step == kErrorMovieFiles ? "movies"
                                                   : "items";
    noted.problem = "is cut short or damaged: " + std::to_string(check.damagedItems) + " of its " +
                    std::to_string(check.items) + " " + items + " cannot be read";
  } else {
    return;
  }
  if (found) {
    std::string dosPath;
    MMJoinPath(dosPath, directory, name);
    const auto host = MMResolveHostPath(dosPath);
    noted.path = host ? host->path : dosPath;
  }
  dataFileProblems.push_back(std::move(noted));
}

int MMApplication::InitScripts() {
  MMFixedString<256> name;
  MMFixedString<256> directory;
  for (int index = 0; GetResourceListItem(kScriptFilesString, index, name) != 0; ++index) {
    const bool found = FindFile(name.Text(), directory) != 0;
    MMDataFileCheck check;
    const bool loaded = found && MMScriptFile::Load(directory.Text(), name.Text(), &check);
    NoteDataFile(kErrorScripts, name.Text(), found, directory.Text(), check);
    if (!loaded) {
      SetErrorCode(kErrorScripts);
      MMScriptFile::UnloadAll();
      return 0;
    }
  }
  return 1;
}

int MMApplication::UninitScripts() {
  MMScriptFile::UnloadAll();
  return 1;
}

int MMApplication::InitPictures() {
  MMFixedString<256> name;
  MMFixedString<256> directory;
  for (int index = 0; GetResourceListItem(kPictureFilesString, index, name) != 0; ++index) {
    const bool found = FindFile(name.Text(), directory) != 0;
    MMDataFileCheck check;
    MMPictureHeap* heap = found ? MMPictureHeap::Open(directory.Text(), name.Text(), false, &check) : nullptr;
    NoteDataFile(kErrorPictures, name.Text(), found, directory.Text(), check);
    if (heap != nullptr && !heap->Register()) {
      delete heap;
      heap = nullptr;
    }
    if (heap == nullptr) {
      SetErrorCode(kErrorPictures);
      MMPictureSet::UnregisterAll();
      return 0;
    }
  }
  return 1;
}

int MMApplication::UninitPictures() {
  MMPictureSet::UnregisterAll();
  return 1;
}

int MMApplication::InitSounds() {
  MMFixedString<256> name;
  MMFixedString<256> directory;
  int opened = 0;
  for (int index = 0; GetResourceListItem(kSoundFilesString, index, name) != 0; ++index) {
    const bool found = FindFile(name.Text(), directory) != 0;
    MMDataFileCheck check;
    MMSoundHeap* heap = found ? MMSoundHeap::Open(directory.Text(), name.Text(), false, &check) : nullptr;
    NoteDataFile(kErrorSounds, name.Text(), found, directory.Text(), check);
    if (heap != nullptr && !heap->Register()) {
      delete heap;
      heap = nullptr;
    }
    if (heap == nullptr) {
      SetErrorCode(kErrorSounds);
      MMSoundHeap::CloseAll();
      return 0;
    }
    ++opened;
  }
  if (opened > 0 && errorCode == kNoError) {
    MMTheSoundMixer = new MMSoundMixer(platform_.wave_out(), platform_.clock());
    MMTheSoundMixer->Start();
  }
  return 1;
}

int MMApplication::UninitSounds() {
  if (MMTheSoundMixer != nullptr) {
    MMTheSoundMixer->Stop();
    delete MMTheSoundMixer;
    MMTheSoundMixer = nullptr;
  }
  MMSoundHeap::CloseAll();
  return 1;
}

void MMApplication::StepSoundChannels() {
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->StepChannels();
}

bool MMApplication::SoundMixerRunning() {
  return MMTheSoundMixer != nullptr && MMTheSoundMixer->IsRunning();
}

void MMApplication::StartSoundMixer() {
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->Start();
}

void MMApplication::StopSoundMixer() {
  if (MMTheSoundMixer != nullptr) MMTheSoundMixer->Stop();
}

void MMApplication::LoadAllUsedResources() {
  MMResourceUser::LoadAllUsed();
}

void MMApplication::PurgeAllUnusedResources() {
  MMResourceUser::PurgeAllUnused();
}
