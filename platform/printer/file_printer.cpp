#include "platform/printer/file_printer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/printer/page_image.h"

namespace plat {

struct FilePrinter::State {
  FilePrinterConfig config;
  std::vector<PrintedDocument> documents;
  long long jobs = 0;
  std::optional<PrintFailure> failure;  // of the last document started
};

namespace {

// A document name made safe as part of a file name: it never leaves the output folder.
std::string file_safe(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  if (out.empty()) out = "document";
  return out.substr(0, 64);
}

constexpr long long kLargestNumber = 99999999;  // the folder's numbering goes on from no higher number

// The document numbers that begin file names in `folder` ("012 name page 1.png"). A folder that cannot be
// read holds none.
std::set<long long> taken_numbers(const std::string& folder) {
  std::set<long long> taken;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto space = name.find(' ');
    if (space == 0 || space == std::string::npos) continue;
    const std::string_view digits = std::string_view(name).substr(0, space);
    long long number = 0;
    const auto [last, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (problem == std::errc() && last == digits.data() + digits.size() && number >= 0) taken.insert(number);
  }
  return taken;
}

// The number of the next document: on from the highest in the folder (up to the largest), and never one that
// a file there already begins with, so that a printout never replaces another.
long long next_job_number(long long last, const std::set<long long>& taken) {
  const auto below_cap = taken.upper_bound(kLargestNumber);
  long long number = std::max(last, below_cap == taken.begin() ? 0 : *std::prev(below_cap)) + 1;
  while (taken.count(number) != 0) ++number;
  return number;
}

class FileDocument : public PrintDocument {
 public:
  FileDocument(std::shared_ptr<FilePrinter::State> state, std::size_t index, PageCaps caps, std::string stem)
      : state_(std::move(state)), index_(index), caps_(caps), stem_(std::move(stem)) {}
  // A document dropped before it was filed whole leaves none of its pages behind.
  ~FileDocument() override {
    if (!filed_) remove_pages();
  }

  bool start_page() override {
    if (fails(PrintStep::StartPage) || in_page_ ||
        !page_.reset(caps_.printable_width, caps_.printable_height)) {
      failed_ = true;
      return false;
    }
    in_page_ = true;
    document().pages.push_back({caps_.printable_width, caps_.printable_height, {}, {}});
    return true;
  }

  bool draw_image(const Pixels8View& image, Rect source, const Palette& palette, Rect page_rect) override {
    if (fails(PrintStep::DrawImage) || !in_page_) return false;
    document().pages.back().draws.push_back(page_rect);
    return page_.draw(image, source, palette, page_rect);
  }

  bool end_page() override {
    failed_ = failed_ || !in_page_ || !write_page();
    in_page_ = false;
    return !failed_;
  }

  // A document with a page that was not written is not a printout: it ends with nothing said or recorded,
  // and the pages it did write are taken away again, so that no half printout is left in the folder.
  bool end(const KeepWaiting& keep_waiting) override { return end(keep_waiting, HandedOver()); }
  bool end(const KeepWaiting&, const HandedOver& handed_over) override {
    if (failed_ || in_page_ || fails(PrintStep::EndDocument)) {
      remove_pages();
      return false;
    }
    document().ended = true;
    if (!write_record()) {
      remove_pages();
      return false;
    }
    filed_ = true;
    if (handed_over) handed_over();
    announce();
    return true;
  }

  void abort() override {
    in_page_ = false;
    document().aborted = true;
    if (!filed_) remove_pages();
  }

 private:
  bool fails(PrintStep step) const { return state_->config.fail_at == step; }

  bool write_page() {
    if (fails(PrintStep::EndPage)) return false;
    PrintedPage& page = document().pages.back();
    if (const auto& folder = state_->config.folder) {
      const std::string file =
          join_path(*folder, stem_ + " page " + std::to_string(document().pages.size()) + ".png");
      if (!kept(write_png_rgb(file, page_.width(), page_.height(), page_.rgb()))) return false;
      page.file = file;
    }
    return true;
  }

  // True when nothing stopped a write; otherwise the folder and the cause are kept for whoever printed.
  bool kept(FileError error) {
    if (error != FileError::None) state_->failure = PrintFailure{*state_->config.folder, error};
    return error == FileError::None;
  }

  // Takes away the pages this document wrote (each was written whole, so each is there whole or not at all).
  void remove_pages() {
    for (PrintedPage& page : document().pages) {
      if (!page.file.empty()) remove_file(page.file);
      page.file.clear();
    }
  }
  PrintedDocument& document() { return state_->documents[index_]; }

  // The text record of the document beside its pages.
  bool write_record() {
    const auto& folder = state_->config.folder;
    if (!folder) return true;
    std::ostringstream text;
    text << "document \"" << document().name << "\"\n";
    int number = 0;
    for (const PrintedPage& page : document().pages) {
      text << "page " << ++number << ' ' << page.width << 'x' << page.height << " \""
           << std::filesystem::path(page.file).filename().string() << "\"\n";
      for (const Rect& r : page.draws) {
        text << "image " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
      }
    }
    return kept(write_file_atomic(join_path(*folder, stem_ + ".txt"), text.str()));
  }

  // Says where the pages went: the file of a single page, or the folder and the first of several.
  void announce() {
    Dialogs* dialogs = state_->config.announce_to;
    const std::vector<PrintedPage>& pages = document().pages;
    if (dialogs == nullptr || pages.empty() || pages.front().file.empty()) return;
    const std::filesystem::path first(pages.front().file);
    std::string text;
    if (pages.size() == 1) {
      text = "The page was saved as a picture:\n" + box_text_from_host(first.string());
    } else {
      text = "The " + std::to_string(pages.size()) + " pages were saved as pictures in the folder\n" +
             box_text_from_host(first.parent_path().string()) + "\nbeginning with \"" +
             box_text_from_host(first.filename().string()) + "\".";
    }
    dialogs->message_box({document().name, text, Buttons::Ok, BoxIcon::Information});
  }

  std::shared_ptr<FilePrinter::State> state_;
  std::size_t index_;
  PageCaps caps_;
  std::string stem_;
  PageImage page_;
  bool in_page_ = false;
  bool failed_ = false;  // a page could not be started or written
  bool filed_ = false;   // every page and the record are in the folder
};

class FileDevice : public PrinterDevice {
 public:
  FileDevice(std::shared_ptr<FilePrinter::State> state, PageCaps caps)
      : state_(std::move(state)), caps_(caps) {}
  const PageCaps& caps() const override { return caps_; }

  std::unique_ptr<PrintDocument> start_document(const std::string& name) override {
    state_->failure.reset();
    if (state_->config.fail_at == PrintStep::StartDocument) return nullptr;
    if (const auto& folder = state_->config.folder) {
      if (const FileError error = make_directories(*folder); error != FileError::None) {
        state_->failure = PrintFailure{*folder, error};
        return nullptr;
      }
    }
    state_->documents.push_back({name, {}, false, false});
    const auto& folder = state_->config.folder;
    state_->jobs = next_job_number(state_->jobs, folder ? taken_numbers(*folder) : std::set<long long>{});
    char number[24];
    std::snprintf(number, sizeof number, "%03lld", state_->jobs);
    return std::make_unique<FileDocument>(state_, state_->documents.size() - 1, caps_,
                                          std::string(number) + ' ' + file_safe(name));
  }

  std::optional<PrintFailure> failure() const override { return state_->failure; }

 private:
  std::shared_ptr<FilePrinter::State> state_;
  PageCaps caps_;
};

}  // namespace

FilePrinter::FilePrinter(FilePrinterConfig config) : state_(std::make_shared<State>()) {
  state_->config = std::move(config);
}

FilePrinter::~FilePrinter() = default;

std::vector<PrinterDestination> FilePrinter::destinations() {
  if (state_->config.offline) return {};
  return {{state_->config.name, true}};
}

std::unique_ptr<PrinterDevice> FilePrinter::open(const std::string& destination,
                                                 const PrintSettings& settings) {
  if (destination != state_->config.name || state_->config.fail_at == PrintStep::Open) return nullptr;
  PageCaps caps = state_->config.portrait;
  if (settings.landscape) {
    std::swap(caps.printable_width, caps.printable_height);
    std::swap(caps.physical_width, caps.physical_height);
    std::swap(caps.offset_x, caps.offset_y);
    std::swap(caps.dpi_x, caps.dpi_y);
    std::swap(caps.printable_width_mm, caps.printable_height_mm);
  }
  return std::make_unique<FileDevice>(state_, caps);
}

const std::vector<PrintedDocument>& FilePrinter::documents() const {
  return state_->documents;
}
FilePrinterConfig& FilePrinter::config() {
  return state_->config;
}

namespace {

// Why the folder took no pages, in a parent's words.
std::string folder_refusal(FileError cause) {
  switch (cause) {
    case FileError::NoSpace:
      return "the disc is full";
    case FileError::AccessDenied:
      return "the folder cannot be written";
    case FileError::NotDirectory:
      return "a file stands at the folder's name";
    case FileError::NotFound:
      return "the folder is not there";
    default:
      return std::string(describe(cause));
  }
}

}  // namespace

std::string print_failure_text(const PrintFailure& failure) {
  return "The pages could not be saved in " + box_text_from_host(failure.folder) + ": " +
         folder_refusal(failure.cause) + ".";
}

std::string documents_folder() {
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) return xdg;
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env ? home_env : ".";
  const char* config_env = std::getenv("XDG_CONFIG_HOME");
  const std::string config = config_env && *config_env ? config_env : home + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(dirs, line)) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return home + "/Documents";
}

}  // namespace plat
