// Libraries by the program's names, the modules' resources, the string
// table, and bitmap and icon handles.
#include "platform/win32/ui/WinResource.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxValid.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinSysInfo.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource_p.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinCtrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

#include <dlfcn.h>
#include <unistd.h>

// The executable's own resources, when the program links them in (the
// resource compiler writes them under these names); absent elsewhere.
extern "C" {
// A weak symbol that nothing defines gets the address null instead of failing the link, so its
// address must be tested before it is read; frameworkModule does that for both names.
extern const unsigned char kv_program_resource_blob[] __attribute__((weak));
extern const unsigned int kv_program_resource_blob_size __attribute__((weak));
}

namespace kvui {

extern const char* const kFrameworkScript;

namespace {

// A library the program keeps until it ends (the activation factories'
// libraries are such) is unloaded by the system then; its record goes with
// this register. Modules made from resource scripts are no libraries: the
// framework's own outlives the register on purpose, and any other is freed
// by whoever made it.
struct LiveModules : std::set<Module*>
{
    // Frees the records alone: no dlclose is called here, and the set itself is not changed while
    // it is walked.
    ~LiveModules()
    {
        for (Module* p : *this)
            if (p->pDl != nullptr)
                delete p;
    }
};

// A handle counts as a module only while its pointer is in this set, so a module is entered once
// it is filled and taken out before it is deleted. The static inside a function is built at the
// first call, which lets static initialisers of other sources use it too.
std::set<Module*>& liveModules()
{
    static LiveModules s;
    return s;
}

// The head holds no reference of its own on the module. Null means there is none, and FreeLibrary
// resets it when that module goes.
HINSTANCE g_hResourceHead = nullptr;

// Counts every module made or freed and every change of the chain's head: a
// thread keeps the texts it found until one comes.
std::atomic<unsigned> g_nModuleChanges {0};
// Call this after the register or the head has changed, not before: a thread that saw the new
// count too early would keep a pointer from the old state under the new number. The release order
// pairs with the acquire load in loadStringHook.
void vModulesChanged()
{
    g_nModuleChanges.fetch_add(1, std::memory_order_release);
    KvTableStringsChanged();
}

// For "/opt/kv/viewer" this gives "/opt/kv". For a program in the root it gives an empty text,
// which still works because LoadLibraryEx puts a "/" between folder and name.
std::string exeFolder()
{
    char buf[4096];
    // readlink writes no closing zero, so one byte of the buffer is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return ".";
    buf[n] = 0;
    std::string s = buf;
    size_t p = s.rfind('/');
    return p == std::string::npos ? "." : s.substr(0, p);
}

// Changes only A to Z and does not depend on the locale, so the bytes of a UTF-8 name outside
// ASCII pass through unaltered.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// All eight bytes are compared, the two zeros included.
const char kBlobMagic[8] = {'K', 'V', 'R', 'E', 'S', '1', 0, 0};

// Builds the number byte by byte, lowest first, because fields in a blob follow texts of arbitrary
// length and may lie at odd addresses. The bytes 2C 01 00 00 give 300. The caller makes sure that
// four bytes are there.
uint32_t read32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

struct ImageRec
{
    uint32_t nMagic = 0x4B56494D;
    QImage image;
    ImageKind kind;
};

// Holds the image handles in use. Looking a handle up compares pointers and does not read through
// them, so a stale or foreign value can be asked about.
std::set<ImageRec*>& liveImages()
{
    static std::set<ImageRec*> s;
    return s;
}

// bNamed tells whether psz is a text, not whether an id was found. MAKEINTRESOURCE(101) gives 101
// with bNamed false, "#101" gives 101 with bNamed true, and "LOGO" gives 0 with bNamed true.
UINT idOfName(LPCSTR psz, bool& bNamed)
{
    bNamed = !IS_INTRESOURCE(psz);
    if (!bNamed)
        return UINT((ULONG_PTR)psz);
    // "#123" names the resource 123, as the system reads it.
    if (psz && psz[0] == '#')
        return UINT(atoi(psz + 1));
    return 0;
}

// Makes the type key under which Module::files is searched. The names with "#" for menus, dialogs,
// strings, accelerators and toolbars are the ones FindResource looks up in the parsed script
// first. Both icon types share one key, and a type given as text is upper-cased, so "rtf_resource"
// asks for "RTF_RESOURCE".
std::string typeName(LPCSTR lpType)
{
    if (IS_INTRESOURCE(lpType)) {
        switch (UINT((ULONG_PTR)lpType)) {
        case 2: return "BITMAP";
        case 3: case 14: return "ICON";
        case 4: return "#MENU";
        case 5: return "#DIALOG";
        case 6: return "#STRING";
        case 9: return "#ACCELERATOR";
        case 10: return "RCDATA";
        case 241: return "#TOOLBAR";
        }
        return "#" + std::to_string(UINT((ULONG_PTR)lpType));
    }
    std::string s = lpType ? lpType : "";
    // toupper is undefined for negative values, which a plain char above 127 may be; hence the
    // cast.
    for (char& c : s)
        c = char(toupper((unsigned char)c));
    return s;
}

// Resource handles found by FindResource: the bytes stay in the module.
struct ResInfo
{
    uint32_t nMagic = 0x4B565253;
    // Not owned: it points at the text inside the module's file map, or at a static empty text for
    // resources that exist only in a script.
    const std::string* pBytes = nullptr;
};
// Each record has its own allocation because its address is handed out as the HRSRC and must not
// move when the vector grows.
std::vector<std::unique_ptr<ResInfo>> g_resInfos;

} // namespace

// Null stands for the framework's module, while a handle missing from the register gives a null
// result. Callers must therefore check the result even when they passed a handle.
Module* moduleOf(HINSTANCE h)
{
    if (!h)
        return frameworkModule();
    auto* p = reinterpret_cast<Module*>(h);
    return liveModules().count(p) ? p : nullptr;
}

// Built at the first call and kept until the process ends; FreeLibrary refuses this module. The
// script is parsed first, and the linked-in blob then adds to the same module.
Module* frameworkModule()
{
    static Module* s = nullptr;
    if (!s) {
        s = new Module;
        s->strName = "KapViewer";
        s->nRefs = 1 << 30;
        std::string err;
        kvres::parseScript(kFrameworkScript, "framework", s->script, err);
        // The program's own resources, linked into the executable as the
        // resource library's are into the library: what it needs before
        // the library is loaded.
        if (kv_program_resource_blob && &kv_program_resource_blob_size)
            readResourceBlob(kv_program_resource_blob, kv_program_resource_blob_size, *s, err);
        // Entered only after script and blob are read, so searches through the register meet it
        // filled.
        liveModules().insert(s);
        vModulesChanged();
    }
    return s;
}

// After the magic and a count, each entry holds the length of its type, the type, an id, a size
// and the bytes. A "BITMAP" of 100 bytes takes 4 + 6 + 8 + 100 = 118 bytes. On failure m keeps the
// entries read so far, so a caller that gets false should not go on with a half-filled module as
// if it were complete.
bool readResourceBlob(const unsigned char* pData, size_t nSize, Module& m, std::string& strError)
{
    // Twelve bytes are the magic and the count, the least a blob can have; a count of 0 is then
    // valid and adds nothing.
    if (nSize < 12 || memcmp(pData, kBlobMagic, 8) != 0) {
        strError = "not a resource blob";
        return false;
    }
    uint32_t nCount = read32(pData + 8);
    size_t pos = 12;
    for (uint32_t i = 0; i < nCount; ++i) {
        if (pos + 4 > nSize)
            return strError = "truncated resource blob", false;
        uint32_t nType = read32(pData + pos);
        pos += 4;
        // The 8 covers the id and the size behind the type, so both can be read below without
        // another check.
        if (pos + nType + 8 > nSize)
            return strError = "truncated resource blob", false;
        std::string type((const char*)pData + pos, nType);
        pos += nType;
        uint32_t id = read32(pData + pos);
        uint32_t size = read32(pData + pos + 4);
        pos += 8;
        if (pos + size > nSize)
            return strError = "truncated resource blob", false;
        std::string bytes((const char*)pData + pos, size);
        pos += size;
        // Script entries are parsed into the module's tables and their id is not used. Other
        // entries stay as raw bytes, and a later one with the same type and id replaces the
        // earlier.
        if (type == "SCRIPT") {
            if (!kvres::parseScript(bytes, m.strName, m.script, strError))
                return false;
        } else {
            m.files[{type, id}] = bytes;
        }
    }
    return true;
}

// The module enters the register only when its script parses. On an error the unique_ptr frees it,
// strError has the message, and no kept text is dropped because nothing changed.
HINSTANCE makeModule(const std::string& strName, const std::string& strScript,
                     const std::map<std::pair<std::string, UINT>, std::string>& files, std::string& strError)
{
    auto m = std::make_unique<Module>();
    m->strName = strName;
    if (!kvres::parseScript(strScript, strName, m->script, strError))
        return nullptr;
    m->files = files;
    Module* p = m.release();
    liveModules().insert(p);
    vModulesChanged();
    return reinterpret_cast<HINSTANCE>(p);
}

void setResourceChainHead(HINSTANCE h)
{
    g_hResourceHead = h;
    vModulesChanged();
}
HINSTANCE resourceChainHead() { return g_hResourceHead; }

const kvres::DialogTemplate* findDialogTemplate(HINSTANCE hInstance, UINT nId, bool bChain)
{
    // With bChain a null handle is passed over here, since moduleOf would turn it into the
    // framework's module, whose turn comes last. The result points into a module's table and is
    // good only while that module is loaded.
    for (HINSTANCE h : {hInstance, bChain ? g_hResourceHead : nullptr}) {
        if (Module* m = (h || !bChain) ? moduleOf(h) : nullptr) {
            auto it = m->script.dialogs.find(nId);
            if (it != m->script.dialogs.end())
                return &it->second;
        }
    }
    if (bChain) {
        auto& d = frameworkModule()->script.dialogs;
        auto it = d.find(nId);
        if (it != d.end())
            return &it->second;
    }
    return nullptr;
}

namespace {
// The modules searched: the given one, then (with bChain) the resource
// handle and the framework's own module. The first whose find gives a
// result ends the search. Without a list of its own: a project's read
// loads thousands of texts, each through this search.
template <class Find>
auto searchChain(HINSTANCE hInstance, bool bChain, Find find) -> decltype(find(nullptr))
{
    // A null hInstance is the framework's module, so with bChain its own entries are found before
    // those of the head.
    if (Module* m = moduleOf(hInstance))
        if (auto p = find(m))
            return p;
    if (bChain) {
        // Without this test a missing head would be taken for the framework's module, which is
        // searched next anyway.
        if (Module* m = g_hResourceHead ? moduleOf(g_hResourceHead) : nullptr)
            if (auto p = find(m))
                return p;
        return find(frameworkModule());
    }
    return nullptr;
}

// Returns the module's own text without a copy. Whoever keeps the pointer must drop it when
// g_nModuleChanges moves, as loadStringHook does.
const std::string* findStringIn(HINSTANCE hInstance, UINT nId, bool bChain)
{
    return searchChain(hInstance, bChain, [nId](Module* m) -> const std::string* {
        auto it = m->script.strings.find(nId);
        return it != m->script.strings.end() ? &it->second : nullptr;
    });
}
} // namespace

// Copies the text, so it outlives the module; str is left as it was when nothing is found.
bool findString(HINSTANCE hInstance, UINT nId, std::string& str, bool bChain)
{
    const std::string* p = findStringIn(hInstance, nId, bChain);
    if (p == nullptr)
        return false;
    str = *p;
    return true;
}

// strType must be spelled as typeName gives it, such as "ICON", because the map compares it
// exactly.
const std::string* findFile(HINSTANCE hInstance, const std::string& strType, UINT nId, bool bChain)
{
    return searchChain(hInstance, bChain, [&](Module* m) -> const std::string* {
        auto it = m->files.find({strType, nId});
        return it != m->files.end() ? &it->second : nullptr;
    });
}

// The handle is the address of a new record, which lives until freeImageHandle. QImage shares its
// pixels until one side writes, so storing it here copies no picture data.
HANDLE makeImageHandle(const QImage& image, ImageKind kind)
{
    auto* r = new ImageRec;
    r->image = image;
    r->kind = kind;
    liveImages().insert(r);
    return reinterpret_cast<HANDLE>(r);
}

// Gives the record's own image, so drawing into it changes what the handle shows. The pointer ends
// with the handle.
QImage* imageOfHandle(HANDLE h)
{
    auto* r = reinterpret_cast<ImageRec*>(h);
    return (h && liveImages().count(r)) ? &r->image : nullptr;
}

// An unknown handle answers Bitmap as well, so this cannot be used to test whether a handle
// exists.
ImageKind kindOfImageHandle(HANDLE h)
{
    auto* r = reinterpret_cast<ImageRec*>(h);
    return (h && liveImages().count(r)) ? r->kind : ImageKind::Bitmap;
}

namespace {
// Null until setKeptPainterRelease is called; releaseKeptPainter does nothing before that.
void (*g_pfnReleaseKeptPainter)(const QImage*) = nullptr;
} // namespace

void releaseKeptPainter(const QImage* pImage)
{
    if (g_pfnReleaseKeptPainter)
        g_pfnReleaseKeptPainter(pImage);
}

void setKeptPainterRelease(void (*pfn)(const QImage*)) { g_pfnReleaseKeptPainter = pfn; }

bool freeImageHandle(HANDLE h)
{
    auto* r = reinterpret_cast<ImageRec*>(h);
    if (!h || !liveImages().count(r))
        return false;
    // Must come before the delete: a QPainter has to end while the image it paints on still
    // exists.
    releaseKeptPainter(&r->image);
    liveImages().erase(r);
    delete r;
    return true;
}

} // namespace kvui

using namespace kvui;

namespace {

// CString::LoadString takes its text from the resource chain. A project's
// open asks thousands of texts, most of them again and again (the key names
// of every design file): each thread keeps where it found them.
BOOL loadStringHook(UINT nID, CString& rString)
{
    struct SFound
    {
        // Differs from the counter's first value, so a thread's first call takes the refresh path
        // below.
        unsigned nChanges = ~0u;
        std::unordered_map<UINT, const std::string*> texts;
    };
    thread_local SFound t_found;
    const unsigned nChanges = g_nModuleChanges.load(std::memory_order_acquire);
    // The kept pointers lead into modules that may be gone after a change, so the whole map is
    // dropped, not just some entries.
    if (t_found.nChanges != nChanges) {
        t_found.texts.clear();
        t_found.nChanges = nChanges;
    }
    // The null entry stays when the search fails, so an id without a text is remembered too and is
    // not searched again until a module changes.
    auto [it, bNew] = t_found.texts.try_emplace(nID, nullptr);
    if (bNew)
        it->second = findStringIn(nullptr, nID, true);
    const std::string* p = it->second;
    if (p == nullptr)
        return FALSE;
    rString = p->c_str();
    return TRUE;
}

struct StringHookInstaller
{
    StringHookInstaller() { KvSetLoadStringHook(loadStringHook); }
};
// Its constructor registers the hook during static initialisation; LoadLibraryEx registers the
// same function again on each call with a name.
const StringHookInstaller g_installStringHook;

} // namespace

void kvInstallLoadStringHook() { KvSetLoadStringHook(loadStringHook); }

namespace {

// The system's libraries the program asks for by name, and the functions it
// takes from them with GetProcAddress: this platform serves them itself.
const std::map<std::string, void*>* pSystemExports(const std::string& strLowerName)
{
    // Library names are in lower case because the caller lowers what it asks for, while function
    // names must match exactly. The map is never changed, so a module can keep a pointer to its
    // inner map.
    static const std::map<std::string, std::map<std::string, void*>> s_libraries = {
        {"psapi.dll", {{"GetProcessMemoryInfo", reinterpret_cast<void*>(&GetProcessMemoryInfo)}}},
        {"kernel32.dll",
         {{"GlobalMemoryStatusEx", reinterpret_cast<void*>(&GlobalMemoryStatusEx)},
          {"GlobalMemoryStatus", reinterpret_cast<void*>(&GlobalMemoryStatus)}}},
    };
    auto it = s_libraries.find(strLowerName);
    return it == s_libraries.end() ? nullptr : &it->second;
}

} // namespace

// Tries in turn the modules already loaded, the libraries served here, the given folder, the
// executable's folder and, for a name without a folder, the loader's own search path. The file
// handle and the flags are ignored, so LOAD_LIBRARY_AS_DATAFILE also ends in a full dlopen.
HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE, DWORD)
{
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    kvInstallLoadStringHook();
    std::string name = lpLibFileName;
    std::string folder;
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        folder = KvToHostPath(name.substr(0, slash).c_str());
        name = name.substr(slash + 1);
    }
    // A name without a dot is a ".dll", as the system reads it.
    if (name.find('.') == std::string::npos)
        name += ".dll";
    std::string base = name;
    std::vector<std::string> candidates;
    // The name has a dot by now, so rfind finds one.
    std::string ext = lower(base.substr(base.rfind('.')));
    if (ext == ".dll") {
        // Cuts the four characters of ".dll" in whatever case they were written: "Foo.DLL" is
        // tried as "libFoo.so", then "Foo.so". The rest keeps its case, as host file names may
        // depend on it. A name with another ending is tried unchanged.
        base = base.substr(0, base.size() - 4);
        candidates = {"lib" + base + ".so", base + ".so"};
    } else {
        candidates = {base};
    }
    // An already loaded library gains a reference.
    for (Module* m : liveModules())
        if ((m->pDl || m->pExports) && lower(m->strName) == lower(name)) {
            // Only the name is compared, without its folder, and modules made from scripts do not
            // take part. Each such load needs its own FreeLibrary.
            ++m->nRefs;
            return reinterpret_cast<HMODULE>(m);
        }
    if (const auto* pExports = folder.empty() ? pSystemExports(lower(name)) : nullptr) {
        auto m = std::make_unique<Module>();
        m->strName = name;
        m->pExports = pExports;
        Module* p = m.release();
        liveModules().insert(p);
        vModulesChanged();
        return reinterpret_cast<HMODULE>(p);
    }
    void* dl = nullptr;
    std::vector<std::string> dirs;
    if (!folder.empty())
        dirs.push_back(folder);
    dirs.push_back(exeFolder());
    for (const std::string& d : dirs) {
        for (const std::string& c : candidates) {
            std::string path = d + "/" + c;
            // A file that exists but does not load is no end of the search; the next candidate is
            // tried.
            if (access(path.c_str(), R_OK) == 0 && (dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)))
                break;
        }
        // The break above leaves only the inner loop. This one keeps a later folder from replacing
        // the library just found.
        if (dl)
            break;
    }
    // dlopen searches the system's library path only for a name without a slash. A caller who
    // named a folder does not get a library from there.
    if (!dl && folder.empty())
        for (const std::string& c : candidates)
            if ((dl = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL)))
                break;
    if (!dl) {
        SetLastError(126); // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    auto m = std::make_unique<Module>();
    m->strName = name;
    m->pDl = dl;
    auto* pData = (const unsigned char*)dlsym(dl, "kv_resource_blob");
    auto* pSize = (const unsigned int*)dlsym(dl, "kv_resource_blob_size");
    // A library without these two symbols loads normally and simply has no resources.
    if (pData && pSize) {
        std::string err;
        if (!readResourceBlob(pData, *pSize, *m, err)) {
            // The module never reaches the register, so no FreeLibrary will close the library
            // later.
            dlclose(dl);
            SetLastError(193); // ERROR_BAD_EXE_FORMAT
            return nullptr;
        }
    }
    Module* p = m.release();
    liveModules().insert(p);
    vModulesChanged();
    return reinterpret_cast<HMODULE>(p);
}

HMODULE KvLoadResourceScript(LPCSTR lpszName, LPCSTR lpszScript, char* pszError, int cchError)
{
    std::string err;
    HINSTANCE h = makeModule(lpszName ? lpszName : "", lpszScript ? lpszScript : "", {}, err);
    if (!h && pszError && cchError > 0) {
        // Keeps one character for the closing zero: a buffer of 8 gets at most 7 characters of the
        // message. On success the buffer is not touched.
        size_t n = std::min<size_t>(err.size(), size_t(cchError - 1));
        memcpy(pszError, err.data(), n);
        pszError[n] = 0;
    }
    return h;
}

HMODULE LoadLibrary(LPCSTR lpLibFileName) { return LoadLibraryEx(lpLibFileName, nullptr, 0); }

BOOL FreeLibrary(HMODULE h)
{
    auto* m = reinterpret_cast<Module*>(h);
    // The register is asked before anything is read through the handle. The framework's module is
    // refused because null handles and the resource chain depend on it.
    if (!h || !liveModules().count(m) || m == frameworkModule()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--m->nRefs > 0)
        return TRUE;
    // From here the module really goes. The head is cleared, the register entry removed and the
    // change counted before library and record are freed, so that later searches and kept texts no
    // longer lead into them.
    if (g_hResourceHead == h)
        g_hResourceHead = nullptr;
    liveModules().erase(m);
    vModulesChanged();
    if (m->pDl) {
        dlclose(m->pDl);
        KvCodeUnloaded();
    }
    delete m;
    return TRUE;
}

void* GetProcAddress(HMODULE h, LPCSTR lpProcName)
{
    Module* m = moduleOf(h);
    if (!m || !lpProcName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* p = nullptr;
    if (m->pExports) {
        auto it = m->pExports->find(lpProcName);
        p = it == m->pExports->end() ? nullptr : it->second;
    } else {
        // A module without a library, such as the program itself, searches the global symbols.
        // Libraries opened by LoadLibraryEx are not among them by that load, since it uses
        // RTLD_LOCAL; their functions need their own handle.
        p = m->pDl ? dlsym(m->pDl, lpProcName) : dlsym(RTLD_DEFAULT, lpProcName);
    }
    if (!p)
        SetLastError(127); // ERROR_PROC_NOT_FOUND
    return p;
}

// Adds no reference, so the result must not be paired with a FreeLibrary. Modules made from
// scripts are found by name too, with ".dll" added to a name that has no dot.
HMODULE GetModuleHandle(LPCSTR lpModuleName)
{
    if (!lpModuleName)
        return reinterpret_cast<HMODULE>(frameworkModule());
    std::string name = lower(lpModuleName);
    if (name.find('.') == std::string::npos)
        name += ".dll";
    for (Module* m : liveModules())
        if (lower(m->strName) == name)
            return reinterpret_cast<HMODULE>(m);
    SetLastError(126);
    return nullptr;
}

// Looks only in the given module, not along the chain. A name that is neither an integer nor "#"
// with a number counts as id 0.
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    Module* m = moduleOf(hModule);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    bool bNamed = false;
    UINT id = idOfName(lpName, bNamed);
    std::string type = typeName(lpType);
    bool bFound = false;
    if (type == "#DIALOG")
        bFound = m->script.dialogs.count(id);
    else if (type == "#MENU")
        bFound = m->script.menus.count(id);
    else if (type == "#ACCELERATOR")
        bFound = m->script.accelerators.count(id);
    else if (type == "#TOOLBAR")
        bFound = m->script.toolbars.count(id);
    else if (type == "#STRING")
        bFound = m->script.strings.count((id - 1) * 16) || m->script.strings.lower_bound((id - 1) * 16) != m->script.strings.end();
    if (bFound) {
        // Script resources have no raw bytes. Their handle only says that they exist:
        // SizeofResource gives 0 for it, and LoadResource a pointer to an empty text.
        static const std::string kEmpty;
        auto r = std::make_unique<ResInfo>();
        r->pBytes = &kEmpty;
        g_resInfos.push_back(std::move(r));
        return reinterpret_cast<HRSRC>(g_resInfos.back().get());
    }
    auto it = m->files.find({type, id});
    if (it == m->files.end()) {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    auto r = std::make_unique<ResInfo>();
    r->pBytes = &it->second;
    g_resInfos.push_back(std::move(r));
    return reinterpret_cast<HRSRC>(g_resInfos.back().get());
}

// Accepts only handles found in g_resInfos and returns the module's own bytes, not a copy. The
// caller does not free them, and they end with the module.
HGLOBAL LoadResource(HMODULE, HRSRC hResInfo)
{
    auto* r = reinterpret_cast<ResInfo*>(hResInfo);
    for (const auto& p : g_resInfos)
        if (p.get() == r)
            return (HGLOBAL)r->pBytes->data();
    return nullptr;
}

// LoadResource already gives the address of the bytes, so nothing is left to lock.
LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo)
{
    auto* r = reinterpret_cast<ResInfo*>(hResInfo);
    for (const auto& p : g_resInfos)
        if (p.get() == r)
            return DWORD(r->pBytes->size());
    return 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

// Searches hInstance alone, whereas CString::LoadString goes through the chain by loadStringHook.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    std::string s;
    if (!findString(hInstance, uID, s, false)) {
        if (lpBuffer && cchBufferMax > 0)
            lpBuffer[0] = 0;
        SetLastError(1814);
        return 0;
    }
    // Without a buffer the full length is returned, so a caller can learn the size first.
    if (!lpBuffer || cchBufferMax <= 0)
        return int(s.size());
    // Leaves room for the zero: "Hello" into a buffer of 4 copies "Hel" and returns 3.
    int n = std::min<int>(int(s.size()), cchBufferMax - 1);
    memcpy(lpBuffer, s.data(), size_t(n));
    lpBuffer[n] = 0;
    return n;
}

namespace {

HANDLE loadImageRes(HINSTANCE hInst, LPCSTR name, bool bIcon, int cx, int cy, UINT fuLoad)
{
    QImage img;
    if (fuLoad & LR_LOADFROMFILE) {
        img.load(QString::fromStdString(KvToHostPath(name)));
    } else {
        bool bNamed = false;
        UINT id = idOfName(name, bNamed);
        const std::string* bytes = findFile(hInst, bIcon ? "ICON" : "BITMAP", id, false);
        // Both kinds hold ordinary image data, so an id stored under the other type serves as
        // well.
        if (!bytes)
            bytes = findFile(hInst, bIcon ? "BITMAP" : "ICON", id, false);
        if (bytes)
            img.loadFromData((const uchar*)bytes->data(), int(bytes->size()));
    }
    if (img.isNull()) {
        SetLastError(1814);
        return nullptr;
    }
    if (bIcon && (fuLoad & LR_DEFAULTSIZE) && cx == 0 && cy == 0)
        cx = cy = 32;
    // A side of 0 keeps its own length and the proportions are not preserved: a 64 by 48 picture
    // asked for with cx 32 and cy 0 becomes 32 by 48.
    if ((cx || cy) && (cx != img.width() || cy != img.height()))
        img = img.scaled(cx ? cx : img.width(), cy ? cy : img.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return makeImageHandle(img.convertToFormat(QImage::Format_ARGB32), bIcon ? ImageKind::Icon : ImageKind::Bitmap);
}

// The desktop's own picture for a standard icon, as its message boxes show
// it; drawn here in the usual shapes when no widget style is running.
QImage systemIconImage(UINT id)
{
    const int n = 32;
    QStyle::StandardPixmap sp = QStyle::SP_DesktopIcon;
    switch (id) {
    case 32513: sp = QStyle::SP_MessageBoxCritical; break;
    case 32514: sp = QStyle::SP_MessageBoxQuestion; break;
    case 32515: sp = QStyle::SP_MessageBoxWarning; break;
    case 32516: sp = QStyle::SP_MessageBoxInformation; break;
    case 32518: sp = QStyle::SP_VistaShield; break;
    default: sp = QStyle::SP_DesktopIcon; break;
    }
    QImage img;
    // Widget styles need a QApplication; with a plain core or GUI application the cast gives null
    // and the picture is drawn below.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style())
        img = QApplication::style()->standardIcon(sp).pixmap(n, n).toImage();
    // pixmap may return another size than the one asked for, for example on a scaled display.
    if (!img.isNull() && img.size() != QSize(n, n))
        img = img.scaled(n, n, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!img.isNull())
        return img.convertToFormat(QImage::Format_ARGB32);

    img = QImage(n, n, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    QString sign;
    QColor ink = Qt::white;
    if (id == 32515) {
        const QPointF tri[3] = {{n / 2.0, 1.5}, {n - 1.5, n - 2.5}, {1.5, n - 2.5}};
        p.setPen(QPen(QColor(120, 90, 0), 1.5));
        p.setBrush(QColor(250, 200, 30));
        p.drawPolygon(tri, 3);
        sign = "!";
        ink = Qt::black;
    } else if (id == 32513 || id == 32514 || id == 32516) {
        const QColor fill = id == 32513 ? QColor(210, 40, 40) : QColor(40, 100, 210);
        p.setPen(QPen(fill.darker(140), 1.5));
        p.setBrush(fill);
        p.drawEllipse(QRectF(1.5, 1.5, n - 3, n - 3));
        sign = id == 32513 ? "X" : id == 32514 ? "?" : "i";
    } else {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(2.5, 4.5, n - 5, n - 9));
        p.setBrush(QColor(40, 80, 170));
        p.drawRect(QRectF(2.5, 4.5, n - 5, 6));
    }
    if (!sign.isEmpty()) {
        p.setPen(ink);
        // The triangle is widest at the bottom, so its sign is centred at a height of 20 instead
        // of 16.
        p.drawText(QRect(0, id == 32515 ? 4 : 0, n, n), Qt::AlignCenter, sign);
    }
    return img;
}

} // namespace

// Makes a new bitmap on every call, unlike LoadIcon, which hands back a kept one.
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName)
{
    return (HBITMAP)loadImageRes(hInstance, lpBitmapName, false, 0, 0, 0);
}

namespace {
std::map<std::pair<HINSTANCE, std::string>, HICON>& sharedIcons()
{
    // Never destroyed: a shared icon lives as long as the process, and one
    // asked for while the process ends must still be there.
    static auto* s_pShared = new std::map<std::pair<HINSTANCE, std::string>, HICON>;
    return *s_pShared;
}

bool bIsSharedIcon(HICON h)
{
    for (const auto& entry : sharedIcons())
        if (entry.second == h)
            return true;
    return false;
}
} // namespace

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName)
{
    // The system's standard icons exist without a module.
    if (!hInstance && IS_INTRESOURCE(lpIconName)) {
        UINT id = UINT((ULONG_PTR)lpIconName);
        if (id >= 32512 && id <= 32518) {
            // Shared like every icon loaded by name, so DestroyIcon leaves it.
            HICON& h = sharedIcons()[{nullptr, "#" + std::to_string(id)}];
            if (!h)
                h = (HICON)makeImageHandle(systemIconImage(id), ImageKind::Icon);
            return h;
        }
    }
    // An icon loaded this way is shared, as the system shares it: callers
    // never destroy it, so each call hands back the one image of the name.
    bool bNamed = false;
    const UINT id = idOfName(lpIconName, bNamed);
    // "#101" and MAKEINTRESOURCE(101) find the same resource but have different keys, so each gets
    // its own shared icon.
    const std::string strKey = bNamed ? std::string(lpIconName) : std::to_string(id);
    HICON& h = sharedIcons()[{hInstance, strKey}];
    // A failed load leaves null in the map, so the next call tries again.
    if (!h)
        h = (HICON)loadImageRes(hInstance, lpIconName, true, 0, 0, 0);
    return h;
}

HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    // Every type but IMAGE_BITMAP, cursors included, becomes an icon. The result is not entered
    // among the shared icons, so DestroyIcon frees it.
    return loadImageRes(hInst, name, type != IMAGE_BITMAP, cx, cy, fuLoad);
}

// A shared icon outlives every caller that destroys it.
BOOL DestroyIcon(HICON hIcon) { return bIsSharedIcon(hIcon) ? TRUE : freeImageHandle(hIcon); }

HICON CopyIcon(HICON hIcon)
{
    QImage* img = imageOfHandle(hIcon);
    // The copy is a record of its own outside the shared icons, so DestroyIcon frees it even when
    // the source was shared.
    return img ? (HICON)makeImageHandle(*img, ImageKind::Icon) : nullptr;
}

HANDLE CopyImage(HANDLE hImage, UINT type, int cx, int cy, UINT fuFlags)
{
    QImage* img = imageOfHandle(hImage);
    if (!img) {
        SetLastError(6); // ERROR_INVALID_HANDLE
        return nullptr;
    }
    // Taken by value because img points into the original's record, which LR_COPYDELETEORG frees
    // below.
    QImage copy = *img;
    if ((cx || cy) && (cx != copy.width() || cy != copy.height()))
        copy = copy.scaled(cx ? cx : copy.width(), cy ? cy : copy.height(), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    HANDLE h = makeImageHandle(copy, type == IMAGE_BITMAP ? ImageKind::Bitmap : ImageKind::Icon);
    if (fuFlags & LR_COPYDELETEORG)
        freeImageHandle(hImage);
    return h;
}

BOOL KvGetImageSize(HANDLE hImage, int* pcx, int* pcy)
{
    QImage* img = imageOfHandle(hImage);
    if (!img)
        return FALSE;
    if (pcx)
        *pcx = img->width();
    if (pcy)
        *pcy = img->height();
    return TRUE;
}

int KvLoadToolBarResource(HINSTANCE hInstance, LPCSTR lpName, SIZE* pImage, UINT* pIds, int nMax)
{
    Module* m = moduleOf(hInstance);
    if (!m)
        return -1;
    bool bNamed = false;
    UINT id = idOfName(lpName, bNamed);
    auto it = m->script.toolbars.find(id);
    // Toolbars are found by integer id only; even "#5" is refused, because bNamed is true for any
    // text.
    if (bNamed || it == m->script.toolbars.end())
        return -1;
    const kvres::ToolBar& b = it->second;
    if (pImage)
        *pImage = {b.nWidth, b.nHeight};
    for (int i = 0; pIds && i < nMax && i < int(b.items.size()); ++i)
        pIds[i] = b.items[size_t(i)];
    // Returns the full number, not the number copied: with 10 buttons and nMax 4, four ids are
    // written and 10 is returned. A first call with a null pIds thus tells how large the array
    // must be.
    return int(b.items.size());
}
