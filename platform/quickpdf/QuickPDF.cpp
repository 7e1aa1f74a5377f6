/*
 * Answers the library's calls by running the command line tools pdfinfo and pdftoppm as child
 * processes. An instance is a number that stands for a record; loading puts a host path and page
 * count into it, and page count and rendering work from that, so rendering needs a load first. The
 * records are shared between threads under one mutex, which is not held while a tool runs.
 */
#include "platform/quickpdf/QuickPDF.h"

#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Instance
{
    std::string strFile;
    int nPages = 0;
};

std::mutex g_mutex;
std::map<int, Instance> g_instances;
int g_nNextInstance = 1;

// Runs a program found on the PATH with its arguments; its standard output
// goes into strOutput when asked for. True when it ran and ended with 0.
bool bRun(const std::vector<std::string>& aArgs, std::string* pOutput)
{
    // The pointers lead into the strings of aArgs, which must stay unchanged until the spawn. No
    // shell is involved, so spaces and quotes in a path need no escaping.
    std::vector<char*> argv;
    for (const std::string& s : aArgs)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    int aPipe[2] = {-1, -1};
    if (pOutput != nullptr && pipe(aPipe) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (pOutput != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, aPipe[1], 1);
        posix_spawn_file_actions_addclose(&actions, aPipe[0]);
        posix_spawn_file_actions_addclose(&actions, aPipe[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int nSpawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pOutput != nullptr) {
        // The parent's write end must be closed, or the read below would never come to the end of
        // the output.
        close(aPipe[1]);
        if (nSpawned == 0) {
            char buf[4096];
            ssize_t n = 0;
            // The output is drained before waiting for the child; one that filled the pipe would
            // otherwise block while the parent waited for it to end.
            while ((n = read(aPipe[0], buf, sizeof buf)) > 0)
                pOutput->append(buf, size_t(n));
        }
        close(aPipe[0]);
    }
    if (nSpawned != 0)
        return false;
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

int nCountPages(const std::string& strHostFile)
{
    // Host paths of program paths are absolute, so a file never reads as an option.
    std::string strInfo;
    if (!bRun({"pdfinfo", strHostFile}, &strInfo))
        return -1;
    const size_t nAt = strInfo.find("\nPages:");
    // The line break in the search keeps "Pages:" in the middle of a line from matching. The
    // number starts after 7 characters, or after 6 when the output begins with the word; atoi
    // skips the blanks, so "Pages:   12" gives 12.
    const size_t nStart = nAt != std::string::npos ? nAt + 7 : (strInfo.rfind("Pages:", 0) == 0 ? 6 : std::string::npos);
    return nStart == std::string::npos ? -1 : std::atoi(strInfo.c_str() + nStart);
}

} // namespace

extern "C" {

int QuickPDFCreateLibrary()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const int nId = g_nNextInstance++;
    g_instances[nId] = Instance();
    return nId;
}

int QuickPDFLoadFromFile(int nInstance, const char* pszPath, const char*)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return 0;
    const std::string strHost = KvToHostPath(pszPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(strHost, ec))
        return 0;
    // Counting runs the tool, so it happens before the lock is taken. An instance released by then
    // gives 0, and a failed count leaves the file loaded before in place.
    const int nPages = nCountPages(strHost);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_instances.find(nInstance);
    if (it == g_instances.end() || nPages < 0)
        return 0;
    it->second.strFile = strHost;
    it->second.nPages = nPages;
    return 1;
}

int QuickPDFPageCount(int nInstance)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_instances.find(nInstance);
    return it != g_instances.end() ? it->second.nPages : 0;
}

int QuickPDFRenderPageToFile(int nInstance, double dDpi, int nPage, int nOptions, const char* pszPath)
{
    constexpr int kJpeg = 1;
    if (pszPath == nullptr || *pszPath == '\0' || nOptions != kJpeg || dDpi <= 0.0)
        return 0;
    std::string strFile;
    int nPages = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_instances.find(nInstance);
        if (it == g_instances.end())
            return 0;
        // Copied out, so a load or release during the rendering does not affect it.
        strFile = it->second.strFile;
        nPages = it->second.nPages;
    }
    if (strFile.empty() || nPage < 1 || nPage > nPages)
        return 0;
    const std::filesystem::path target = KvToHostPath(pszPath);
    // The renderer names its file from a stem; it gets one of its own
    // beside the target and the picture is moved onto the target's name.
    const std::filesystem::path stem = target.parent_path() / (".quickpdf-" + std::to_string(getpid()));
    const std::string strPage = std::to_string(nPage);
    // Rounded to the nearest whole number: 149.6 becomes 150, 149.4 becomes 149.
    const std::string strDpi = std::to_string(int(dDpi + 0.5));
    // The same first and last page picks one page, and -singlefile leaves the page number out of
    // the name, so the result is the stem plus ".jpg".
    if (!bRun({"pdftoppm", "-q", "-jpeg", "-r", strDpi, "-f", strPage, "-l", strPage, "-singlefile", strFile,
               stem.string()},
              nullptr))
        return 0;
    std::error_code ec;
    std::filesystem::path rendered = stem;
    rendered += ".jpg";
    // Both names lie in one directory, so the move stays within a file system and replaces an
    // existing target in one step.
    std::filesystem::rename(rendered, target, ec);
    KvNoteOwnChange(nullptr);
    if (ec) {
        std::filesystem::remove(rendered, ec);
        return 0;
    }
    return 1;
}

int QuickPDFReleaseLibrary(int nInstance)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An unknown or already released number erases nothing and gives 0.
    return g_instances.erase(nInstance) != 0 ? 1 : 0;
}

} // extern "C"
