// Windows of other processes. A process that shows a top-level window of a
// registered class serves that class on a local socket in the user's
// runtime folder (<runtime>/kapviewer-windows/<class in hex>/<pid>.sock,
// folders of mode 0700); FindWindow asks those sockets, and the window it
// returns stands for the other process's window: posting, sending, showing
// and bringing it forward go over the socket. Both ends accept only a peer
// of the same user. Registered messages travel by name, so each process
// delivers its own id for the name.
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/WinPath.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvui {

HWND newRemoteRecord(const std::string& strClass);
HWND knownRemoteRecord(const std::string& strSocket, uintptr_t nToken);

namespace {

// The request line follows the connection at once.
const int kTimeoutMs = 2000;
// A process that listens is alive, but its window thread may be busy for a
// while (opening a project on a loaded machine): its answer is waited for,
// or a second start would take it for gone and start a copy of its own.
const int kAnswerTimeoutMs = 30000;

// Names travel as hex so no byte of them can reach a path or the protocol;
// class names fold to lower case because classes ignore case.
std::string hexBytes(const std::string& s, bool bFold)
{
    static const char* d = "0123456789abcdef";
    std::string o;
    for (unsigned char c : s) {
        unsigned char l = (bFold && c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c;
        o.push_back(d[l >> 4]);
        o.push_back(d[l & 15]);
    }
    return o;
}

std::string hexOf(const std::string& s) { return hexBytes(s, true); }

std::string unhex(const std::string& s)
{
    std::string o;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        o.push_back(char(std::stoi(s.substr(i, 2), nullptr, 16)));
    return o;
}

// A folder of this user only: made with mode 0700, refused when someone
// else owns it or it is a link.
bool privateFolder(const std::string& path)
{
    return KvMakePrivateHostFolder(path);
}

std::string classFolder(const std::string& strClass)
{
    std::string root;
    const char* x = getenv("XDG_RUNTIME_DIR");
    if (x && *x) {
        struct stat st;
        if (stat(x, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
            root = x;
    }
    // Without a runtime folder of the session: the user's own temporary
    // folder, never a name in the shared one.
    if (root.empty())
        root = KvHostTempFolder();
    std::string base = root + "/kapviewer-windows";
    if (!privateFolder(base))
        return {};
    std::string folder = base + "/" + hexOf(strClass);
    if (!privateFolder(folder))
        return {};
    return folder;
}

bool peerIsUs(int fd)
{
    struct ucred cred{};
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

bool readLine(int fd, std::string& line, int nTimeoutMs)
{
    line.clear();
    for (;;) {
        struct pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, nTimeoutMs) <= 0)
            return false;
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n <= 0)
            return false;
        if (c == '\n')
            return true;
        line.push_back(c);
        if (line.size() > 65536)
            return false;
    }
}

bool writeAll(int fd, const std::string& s)
{
    size_t off = 0;
    while (off < s.size()) {
        ssize_t n = send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        off += size_t(n);
    }
    return true;
}

// The address of a local socket at a path of any length: a socket address
// holds little more than a hundred characters, and a runtime folder deep in
// a temporary folder gives longer paths; those are reached through a
// descriptor of their folder instead.
class SocketAddress
{
public:
    ~SocketAddress()
    {
        if (m_nFolder >= 0)
            close(m_nFolder);
    }
    bool bSet(const std::string& path)
    {
        m_a.sun_family = AF_UNIX;
        std::string str = path;
        if (str.size() >= sizeof(m_a.sun_path)) {
            const size_t nSlash = path.rfind('/');
            if (nSlash == std::string::npos || nSlash == 0)
                return false;
            m_nFolder = open(path.substr(0, nSlash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (m_nFolder < 0)
                return false;
            str = "/proc/self/fd/" + std::to_string(m_nFolder) + path.substr(nSlash);
            if (str.size() >= sizeof(m_a.sun_path))
                return false;
        }
        memcpy(m_a.sun_path, str.c_str(), str.size() + 1);
        return true;
    }
    const sockaddr* pAddress() const { return reinterpret_cast<const sockaddr*>(&m_a); }
    socklen_t nSize() const { return sizeof(m_a); }

private:
    sockaddr_un m_a{};
    int m_nFolder = -1;
};

int connectTo(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    SocketAddress a;
    if (!a.bSet(path)) {
        close(fd);
        return -1;
    }
    if (connect(fd, a.pAddress(), a.nSize()) != 0 || !peerIsUs(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

// One request, one reply line.
bool ask(const std::string& path, const std::string& request, std::string& reply)
{
    int fd = connectTo(path);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, request + "\n") && readLine(fd, reply, kAnswerTimeoutMs);
    close(fd);
    return ok && reply.rfind("OK", 0) == 0;
}

// ---- the serving side -----------------------------------------------------------

struct Server
{
    int fd = -1;
    std::string path;
    QSocketNotifier* pNotifier = nullptr;
    int nWindows = 0;
};

std::map<std::string, Server>& servers()
{
    static std::map<std::string, Server> m;
    return m;
}

std::string lowerName(const std::string& s)
{
    std::string o = s;
    for (char& c : o)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return o;
}

std::string infoOf(HWND h)
{
    WindowRec* p = rec(h);
    HWND hPopup = GetLastActivePopup(h);
    WindowRec* q = rec(hPopup);
    std::ostringstream o;
    o << (uintptr_t)h << ' ' << ((p->dwStyle & WS_MINIMIZE) ? 1 : 0) << ' ' << (uintptr_t)hPopup << ' '
      << hexOf(q ? q->strClass : p->strClass);
    return o.str();
}

UINT messageOf(const std::string& strWire)
{
    if (strWire.empty())
        return 0;
    if (strWire[0] == 'R')
        return RegisterWindowMessage(unhex(strWire.substr(1)).c_str());
    return UINT(std::stoul(strWire.substr(1)));
}

std::string handleRequest(const std::string& strClass, const std::string& line)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    auto localWindow = [&](uintptr_t t) -> HWND {
        HWND h = (HWND)t;
        WindowRec* p = rec(h);
        if (!p || p->bRemote || (p->dwStyle & WS_CHILD) || lowerName(p->strClass) != lowerName(strClass))
            return nullptr;
        return h;
    };
    if (verb == "FIND") {
        std::string title;
        in >> title;
        std::string want = title == "-" ? std::string() : unhex(title);
        std::ostringstream o;
        int n = 0;
        std::ostringstream rows;
        for (HWND h : topLevelWindows()) {
            WindowRec* p = rec(h);
            if (!p || p->bRemote || lowerName(p->strClass) != lowerName(strClass))
                continue;
            if (title != "-" && p->strText != want)
                continue;
            rows << ' ' << infoOf(h);
            ++n;
        }
        o << "OK " << n << rows.str();
        return o.str();
    }
    uintptr_t t = 0;
    in >> t;
    // Popups of a served window (its modal dialogs) may be asked about too.
    HWND h = localWindow(t);
    if (!h && verb == "INFO") {
        WindowRec* p = rec((HWND)t);
        if (p && !p->bRemote)
            h = (HWND)t;
    }
    if (!h)
        return "ERR";
    if (verb == "INFO")
        return "OK " + infoOf(h);
    if (verb == "POST" || verb == "SEND") {
        std::string strWire;
        unsigned long long w = 0;
        long long l = 0;
        in >> strWire >> w >> l;
        UINT msg = messageOf(strWire);
        if (!msg)
            return "ERR";
        if (verb == "POST")
            return PostMessage(h, msg, WPARAM(w), LPARAM(l)) ? "OK" : "ERR";
        LRESULT r = SendMessage(h, msg, WPARAM(w), LPARAM(l));
        return "OK " + std::to_string((long long)r);
    }
    if (verb == "SHOW") {
        int n = 0;
        in >> n;
        return "OK " + std::to_string(ShowWindow(h, n));
    }
    if (verb == "FG")
        return SetForegroundWindow(h) ? "OK" : "ERR";
    return "ERR";
}

void serveOne(const std::string& strClass, int listenFd)
{
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::string line;
    if (peerIsUs(fd) && readLine(fd, line, kTimeoutMs))
        writeAll(fd, handleRequest(strClass, line) + "\n");
    close(fd);
}

void startServer(const std::string& strClass)
{
    std::string key = lowerName(strClass);
    Server& s = servers()[key];
    ++s.nWindows;
    if (s.fd >= 0)
        return;
    std::string folder = classFolder(strClass);
    if (folder.empty())
        return;
    s.path = folder + "/" + std::to_string(getpid()) + ".sock";
    unlink(s.path.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    SocketAddress a;
    if (fd < 0 || !a.bSet(s.path)) {
        if (fd >= 0)
            close(fd);
        return;
    }
    mode_t old = umask(077);
    bool ok = bind(fd, a.pAddress(), a.nSize()) == 0 && listen(fd, 8) == 0;
    umask(old);
    if (!ok) {
        close(fd);
        return;
    }
    s.fd = fd;
    s.pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    std::string cls = strClass;
    QObject::connect(s.pNotifier, &QSocketNotifier::activated, [cls, fd] { serveOne(cls, fd); });
}

void stopServer(const std::string& strClass)
{
    auto it = servers().find(lowerName(strClass));
    if (it == servers().end())
        return;
    Server& s = it->second;
    if (--s.nWindows > 0)
        return;
    // The notifier goes before its socket, so no stale notifier watches a
    // descriptor number the next server may get.
    delete s.pNotifier;
    s.pNotifier = nullptr;
    if (s.fd >= 0) {
        close(s.fd);
        unlink(s.path.c_str());
    }
    servers().erase(it);
}

// ---- the asking side ---------------------------------------------------------------

struct RemoteInfo
{
    uintptr_t token = 0;
    bool bIconic = false;
    uintptr_t popup = 0;
    std::string popupClass;
};

bool parseInfo(std::istringstream& in, RemoteInfo& r)
{
    std::string cls;
    if (!(in >> r.token >> r.bIconic >> r.popup >> cls))
        return false;
    r.popupClass = unhex(cls);
    return true;
}

// One stand-in per window of the other process, as a window has one handle
// however often it is looked up.
HWND proxyFor(const std::string& strClass, const std::string& path, uintptr_t token)
{
    if (HWND hKnown = knownRemoteRecord(path, token))
        return hKnown;
    HWND h = newRemoteRecord(strClass);
    WindowRec* p = rec(h);
    p->strRemoteSocket = path;
    p->nRemoteToken = token;
    return h;
}

bool remoteInfoAt(const std::string& strSocket, uint64_t nToken, RemoteInfo& r)
{
    std::string reply;
    if (!ask(strSocket, "INFO " + std::to_string(nToken), reply))
        return false;
    std::istringstream in(reply.substr(2));
    return parseInfo(in, r);
}

bool remoteInfo(WindowRec* p, RemoteInfo& r) { return remoteInfoAt(p->strRemoteSocket, p->nRemoteToken, r); }

// Whether the process a socket is named after ("<pid>.sock") still runs;
// one of another user is asked about in vain, but it runs.
bool processLives(const std::string& strSocketName)
{
    const long nPid = strtol(strSocketName.c_str(), nullptr, 10);
    if (nPid <= 0)
        return false;
    return kill(pid_t(nPid), 0) == 0 || errno == EPERM;
}

} // namespace

void serveWindowClass(WindowRec* pRec)
{
    if (!pRec || pRec->bRemote || (pRec->dwStyle & WS_CHILD) || !pRec->pClass || pRec->pClass->bBuiltIn)
        return;
    startServer(pRec->strClass);
    pRec->widget->setProperty("kvServed", true);
}

void noteWindowGone(WindowRec* pRec)
{
    if (pRec && pRec->widget && pRec->widget->property("kvServed").toBool())
        stopServer(pRec->strClass);
}

HWND findRemoteWindow(const char* pszClass, const char* pszTitle)
{
    std::string folder = classFolder(pszClass);
    if (folder.empty())
        return nullptr;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return nullptr;
    std::string own = std::to_string(getpid()) + ".sock";
    std::vector<std::string> sockets;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() > 5 && n.compare(n.size() - 5, 5, ".sock") == 0 && n != own)
            sockets.push_back(n);
    }
    closedir(d);
    // Titles compare exactly, so they are not folded.
    std::string request = std::string("FIND ") + (pszTitle ? hexBytes(pszTitle, false) : "-");
    for (const std::string& name : sockets) {
        const std::string path = folder + "/" + name;
        std::string reply;
        int fd = connectTo(path);
        if (fd < 0) {
            // Nobody listens: a process that ended without cleaning up. A
            // copy that is starting has bound its name a moment before it
            // listens; taking its name then would hide its window for good.
            if ((errno == ECONNREFUSED || errno == ENOENT) && !processLives(name))
                unlink(path.c_str());
            continue;
        }
        bool ok = writeAll(fd, request + "\n") && readLine(fd, reply, kAnswerTimeoutMs);
        close(fd);
        if (!ok || reply.rfind("OK", 0) != 0)
            continue;
        std::istringstream in(reply.substr(2));
        int n = 0;
        in >> n;
        RemoteInfo r;
        if (n > 0 && parseInfo(in, r))
            return proxyFor(pszClass, path, r.token);
    }
    return nullptr;
}

HWND remoteLastActivePopup(WindowRec* p)
{
    RemoteInfo r;
    if (!remoteInfo(p, r))
        return nullptr;
    if (r.popup == p->nRemoteToken)
        return toHandle(p);
    return proxyFor(r.popupClass, p->strRemoteSocket, r.popup);
}

BOOL remoteIsWindow(const std::string& strSocket, uint64_t nToken)
{
    RemoteInfo r;
    return remoteInfoAt(strSocket, nToken, r);
}

BOOL remoteIsIconic(WindowRec* p)
{
    RemoteInfo r;
    return remoteInfo(p, r) && r.bIconic;
}

namespace {
std::string messageSpec(UINT msg)
{
    std::string name = registeredMessageName(msg);
    if (!name.empty())
        return "R" + hexBytes(name, false);
    return "#" + std::to_string(msg);
}
} // namespace

BOOL remotePost(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::string reply;
    return ask(p->strRemoteSocket,
               "POST " + std::to_string(p->nRemoteToken) + " " + messageSpec(msg) + " " +
                   std::to_string((unsigned long long)wParam) + " " + std::to_string((long long)lParam),
               reply);
}

LRESULT remoteSend(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::string reply;
    if (!ask(p->strRemoteSocket,
             "SEND " + std::to_string(p->nRemoteToken) + " " + messageSpec(msg) + " " +
                 std::to_string((unsigned long long)wParam) + " " + std::to_string((long long)lParam),
             reply))
        return 0;
    return reply.size() > 3 ? LRESULT(std::stoll(reply.substr(3))) : 0;
}

BOOL remoteShow(WindowRec* p, int nCmdShow)
{
    std::string reply;
    if (!ask(p->strRemoteSocket, "SHOW " + std::to_string(p->nRemoteToken) + " " + std::to_string(nCmdShow), reply))
        return FALSE;
    return reply.size() > 3 && reply.substr(3) != "0";
}

BOOL remoteForeground(WindowRec* p)
{
    std::string reply;
    return ask(p->strRemoteSocket, "FG " + std::to_string(p->nRemoteToken), reply);
}

} // namespace kvui
