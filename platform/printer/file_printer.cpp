#include "platform/printer/file_printer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/printer/page_image.h"

namespace plat {

struct FilePrinter::State {
  FilePrinterConfig config;
  std::vector<PrintedDocument> documents;
  int jobs = 0;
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

// The highest document number that begins a file name in `folder` ("012 name page 1.png"), 0 when none does.
int highest_job_number(const std::string& folder) {
  constexpr int kLargestNumber = 99999999;  // past it the numbers would not fit an int
  int highest = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const auto space = name.find(' ');
    if (space == 0 || space == std::string::npos) continue;
    const std::string_view digits = std::string_view(name).substr(0, space);
    int number = 0;
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (problem != std::errc() || end != digits.data() + digits.size() || number > kLargestNumber) continue;
    highest = std::max(highest, number);
  }
  return highest;
}

class FileDocument : public PrintDocument {
 public:
  FileDocument(std::shared_ptr<FilePrinter::State> state, std::size_t index, PageCaps caps, std::string stem)
      : state_(std::move(state)), index_(index), caps_(caps), stem_(std::move(stem)) {}

  bool start_page() override {
    if (fails(PrintStep::StartPage) || in_page_) return false;
    if (!page_.reset(caps_.printable_width, caps_.printable_height)) return false;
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
    if (!in_page_) return false;
    in_page_ = false;
    if (fails(PrintStep::EndPage)) return false;
    PrintedPage& page = document().pages.back();
    if (const auto& folder = state_->config.folder) {
      const std::string file = (std::filesystem::path(*folder) /
                                (stem_ + " page " + std::to_string(document().pages.size()) + ".png"))
                                   .string();
      if (!write_png_rgb(file, page_.width(), page_.height(), page_.rgb())) return false;
      page.file = file;
    }
    return true;
  }

  bool end() override {
    if (in_page_ || fails(PrintStep::EndDocument)) return false;
    document().ended = true;
    if (!write_record()) return false;
    announce();
    return true;
  }

  void abort() override {
    in_page_ = false;
    document().aborted = true;
  }

 private:
  bool fails(PrintStep step) const { return state_->config.fail_at == step; }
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
    const std::filesystem::path path = std::filesystem::path(*folder) / (stem_ + ".txt");
    const std::filesystem::path temp = path.string() + ".part";
    {
      std::ofstream out(temp, std::ios::binary);
      out << text.str();
      if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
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
};

class FileDevice : public PrinterDevice {
 public:
  FileDevice(std::shared_ptr<FilePrinter::State> state, PageCaps caps)
      : state_(std::move(state)), caps_(caps) {}
  const PageCaps& caps() const override { return caps_; }

  std::unique_ptr<PrintDocument> start_document(const std::string& name) override {
    if (state_->config.fail_at == PrintStep::StartDocument) return nullptr;
    if (const auto& folder = state_->config.folder) {
      std::error_code error;
      std::filesystem::create_directories(*folder, error);
      if (!std::filesystem::is_directory(*folder, error)) return nullptr;
    }
    state_->documents.push_back({name, {}, false, false});
    if (const auto& folder = state_->config.folder)
      state_->jobs = std::max(state_->jobs, highest_job_number(*folder));
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++state_->jobs);
    return std::make_unique<FileDocument>(state_, state_->documents.size() - 1, caps_,
                                          std::string(number) + ' ' + file_safe(name));
  }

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
