// The system's own printing scheduler (cupsd) for tests, run on a configuration of its own in a folder of its
// own and heard on a socket there, so that a test can add a queue, pause it and start it again as a person
// would, without reaching the computer's own service. The scheduler is stopped when the object goes.
#pragma once

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_cups {

class PrivateScheduler {
 public:
  static constexpr const char* kProgram = "/usr/sbin/cupsd";

  static bool installed() { return access(kProgram, X_OK) == 0; }

  // Starts the scheduler with its files in `folder`, which must outlive it; `running()` says whether it
  // answers.
  explicit PrivateScheduler(const std::filesystem::path& folder) : socket_((folder / "cups.sock").string()) {
    namespace fs = std::filesystem;
    // The scheduler's helpers run as an account of their own, which must reach the spooled jobs.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) fs::create_directories(folder / sub);
    const std::string root = folder.string();
    std::ofstream(folder / "cupsd.conf") << "Listen " << socket_ << "\n"
                                         << "LogLevel warn\nWebInterface No\nBrowsing No\n"
                                            "DefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                            "  </Limit>\n</Policy>\n";
    std::ofstream(folder / "cups-files.conf")
        << "ServerRoot " << root << "\nCacheDir " << root << "/cache\nStateDir " << root
        << "/state\nRequestRoot " << root << "/spool\nTempDir " << root << "/tmp\nErrorLog " << root
        << "/log/error_log\nAccessLog " << root << "/log/access_log\nPageLog " << root
        << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n";
    const std::string conf = (folder / "cupsd.conf").string();
    const std::string files = (folder / "cups-files.conf").string();
    const char* argv[] = {kProgram, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (posix_spawn(&pid_, kProgram, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
      pid_ = -1;
      return;
    }
    // It answers once it has read its configuration and listens.
    for (int look = 0; look < 200 && !running_; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      http_t* http = connect();
      running_ = http != nullptr;
      httpClose(http);
    }
  }

  ~PrivateScheduler() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;

  bool running() const { return running_; }
  // Where libcups finds it (CUPS_SERVER).
  const std::string& server() const { return socket_; }

  // Adds a queue that prints to nothing, started and taking jobs, as `lpadmin -p NAME -E -v
  // file:///dev/null`.
  bool add_queue(const std::string& name) {
    ipp_t* request = queue_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name);
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    return ask(request, "/admin/");
  }
  // As `cupsdisable NAME`: the queue takes jobs and keeps them.
  bool pause(const std::string& name) { return ask(queue_request(IPP_OP_PAUSE_PRINTER, name), "/admin/"); }
  // As `cupsenable NAME`.
  bool resume(const std::string& name) { return ask(queue_request(IPP_OP_RESUME_PRINTER, name), "/admin/"); }

  // The states of the queue's jobs not yet done (IPP job-state: 3 pending, 4 held, 5 printing).
  std::vector<int> waiting_jobs(const std::string& name) {
    std::vector<int> states;
    http_t* http = connect();
    if (http == nullptr) return states;
    ipp_t* request = queue_request(IPP_OP_GET_JOBS, name);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    ipp_t* response = cupsDoRequest(http, request, "/");
    for (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM); a != nullptr;
         a = ippFindNextAttribute(response, "job-state", IPP_TAG_ENUM))
      states.push_back(ippGetInteger(a, 0));
    ippDelete(response);
    httpClose(http);
    return states;
  }

 private:
  http_t* connect() const {
    return httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
  }

  ipp_t* queue_request(ipp_op_t operation, const std::string& name) const {
    ipp_t* request = ippNewRequest(operation);
    const std::string uri = "ipp://localhost/printers/" + name;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
  }

  bool ask(ipp_t* request, const char* resource) {
    http_t* http = connect();
    if (http == nullptr) {
      ippDelete(request);
      return false;
    }
    ipp_t* response = cupsDoRequest(http, request, resource);
    const bool done = response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    httpClose(http);
    return done;
  }

  std::string socket_;
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace testing_cups
