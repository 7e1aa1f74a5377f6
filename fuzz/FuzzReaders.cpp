#include "fuzz/FuzzReaders.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/SingleInstance.h"
#include "app/TestFlags.h"
#include "core/GCArray.h"
#include "drawing/RDxfObj.h"
#include "kapdxf/ProfileExports.h"
#include "mainframe/ChildFrame.h"
#include "project/AppFlags.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/winrt/WinRtMarkup.h"
#include "platform/winrt/WinRtXaml.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"
#include "script/RScriptState.h"
#include "script/RTrussMacroParser.h"
#include "truss/Truss.h"
#include "truss/TrussPicture.h"
#include "trussdata/RFormats.h"
#include "views/KapView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace kvfuzz
{
namespace
{
std::filesystem::path g_root;
CMDIFrameWnd* g_pMain = nullptr;

std::filesystem::path drivePath(const std::string& strRel) { return g_root / "drives" / strRel; }

// The input as the file of the program path that names it on the run's
// drives (D:\JOBS\... is drives/d/JOBS/...).
void vWriteHostFile(const char* pszProgramPath, const uint8_t* pData, size_t nSize)
{
    std::string strRel(pszProgramPath);
    std::replace(strRel.begin(), strRel.end(), '\\', '/');
    strRel[0] = char(std::tolower((unsigned char)strRel[0]));
    strRel.erase(1, 1);
    const std::filesystem::path path = drivePath(strRel);
    // Written with the C library's file: a stream, and a look at each of
    // the path's folders, cost a fortieth of a script's read. The folders
    // are made only when an input before took them away.
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
    {
        std::filesystem::create_directories(path.parent_path());
        pFile = std::fopen(path.c_str(), "wb");
    }
    if (pFile == nullptr || std::fwrite(pData, 1, nSize, pFile) != nSize)
    {
        std::fprintf(stderr, "the input could not be written to %s\n", path.c_str());
        std::abort();
    }
    std::fclose(pFile);
    // Written beside the program's file layer, as an unpacked archive
    // member is: the settings bursts the run holds must read it afresh.
    // Named, it is the only file they read again: a change of no name made
    // them read every settings file anew for every input, a tenth of a
    // design file's read.
    KvNoteOwnChange(pszProgramPath);
}

// The settings folders and files as the first reads found them, for as
// long as inputs of the readers that read settings on the side follow one
// another: no other program changes the run's drives, and every change this
// program makes (or an input file written above) is seen at once, as in a
// burst of the program's own. Without it every project read, and the
// emptying after it, finds and reads the settings files anew (the folder
// setting, the INI names, the colour table, the pricing defaults): several
// times what reading a small input costs. The readers of settings files
// themselves, and the others, read outside it, as the program does.
// Never destroyed at exit: the thread's own burst records go first.
void vHoldSettings(bool bHold)
{
    static KvProfileReadBurst* s_pReads = nullptr;
    static CSystemFolderBurst* s_pFolders = nullptr;
    if (bHold && s_pReads == nullptr)
    {
        s_pReads = new KvProfileReadBurst;
        s_pFolders = new CSystemFolderBurst;
    }
    else if (!bHold && s_pReads != nullptr)
    {
        delete s_pFolders;
        delete s_pReads;
        s_pFolders = nullptr;
        s_pReads = nullptr;
    }
}

// What one input left behind must not reach the next: open profiles, the
// boxes the driver counted.
void vForget()
{
    vCloseAllProfiles();
    CKvTestDriver::Reset();
}
} // namespace

const Reader aReaders[] = {
    {"project", &vReadProject},       {"design", &vReadDesignFile}, {"script", &vReadDesignScript},
    {"profile", &vReadProfile},       {"zip", &vUnpackArchive},     {"dxf", &vReadDxfPicture},
    {"xaml", &vLoadXamlMarkup},       {"message", &vReceiveHandOver}, {nullptr, nullptr},
};

const Reader* pFindReader(const char* pszName)
{
    for (const Reader* p = aReaders; p->pszName != nullptr; ++p)
        if (std::string(p->pszName) == pszName)
            return p;
    return nullptr;
}

void vPrepare()
{
    if (!g_root.empty())
        return;
    // The program writes its settings aside and syncs them before they take
    // the old file's name, several times for one project read; on a disk
    // those syncs, not the readers, would set the pace of a run, so the
    // run's drives lie in memory wherever the system offers it.
    const std::string strName = "kvfuzz-" + std::to_string(std::random_device()());
    std::error_code ec;
    g_root = std::filesystem::path("/dev/shm") / strName;
    if (!std::filesystem::create_directory(g_root, ec))
        g_root = std::filesystem::temp_directory_path() / strName;
    std::filesystem::remove_all(g_root, ec);
    for (const char* psz : {"drives/c/settings", "drives/d/JOBS/HOUSE", "drives/d/JOBS/S", "tmp", "runtime"})
        std::filesystem::create_directories(g_root / psz);
    std::filesystem::permissions(g_root / "runtime", std::filesystem::perms::owner_all);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_RUNTIME_DIR", (g_root / "runtime").c_str(), 1);
    setenv("KAPVIEWER_DRIVES", (g_root / "drives").c_str(), 1);
    setenv("KAPVIEWER_SETTINGS", (g_root / "drives/c/settings").c_str(), 1);
    setenv("KAPVIEWER_REGISTRY", (g_root / "registry.ini").c_str(), 1);
    setenv("TMPDIR", (g_root / "tmp").c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_root, ec);
    });
    // Kept for the whole run: the script reader finds the project window
    // through the application's main window. Its thread is this one, as the
    // program's start makes it: the profile cache serves only the
    // application's own thread.
    new CKapApp;
    AfxGetApp()->m_nThreadID = GetCurrentThreadId();
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    if (s_hLibrary == nullptr)
    {
        fprintf(stderr, "KapViewer_Brel.dll is not beside the program\n");
        std::abort();
    }
    AfxSetResourceHandle(s_hLibrary);
    OleInitialize(nullptr);
    CKvTestDriver::Install();
    g_pMain = new CMDIFrameWnd;
    if (!g_pMain->Create(nullptr, "KapViewer"))
        std::abort();
    g_pMain->MoveWindow(0, 0, 800, 600);
    AfxGetApp()->m_pMainWnd = g_pMain;
    // The main frame's test flags as the program starts with them: they
    // switch the profile cache on, so the settings a reader asks for are
    // read as the running program reads them. Kept, as the window is.
    static CRTestFlags* s_pTestFlags = new CRTestFlags;
    s_pTestFlags->vSetOwner(g_pMain);
    // The profile cache starts as the program starts it, so that a reader
    // that opens a file in it is served as in the program.
    vProfileInitCalling(82);
    // The pick list's picture draws the web bracing only when asked to.
    CRAppFlags::pInstance()->vSet(11, true);
}

// Reads or writes the document from or to a file in memory; false when the
// read or write failed.
bool bSerialize(CKapDoc& doc, CMemFile& file, UINT nMode)
{
    try
    {
        CArchive ar(&file, nMode);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
        return !doc.bSerializeFailed();
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
}

// The project reader reads every input into one document, as undo reads a
// step into the open project: making a document (its settings, formats,
// prices and colours) costs several times what reading a small project
// does. Between inputs the document reads back what it held when it was
// made, as the program's own writer wrote it then, so no input's settings
// reach the next one's read.
struct ProjectWorld
{
    CKapDoc doc;
    std::vector<BYTE> aFresh;
    // The fresh document's type catalogue as its own storage writes it.
    std::vector<BYTE> aFreshFormats;
    int nFreshTypes = 0;

    ProjectWorld()
    {
        CMemFile file;
        if (!bSerialize(doc, file, CArchive::store))
            std::abort();
        const ULONGLONG nLength = file.GetLength();
        BYTE* pBytes = file.Detach();
        aFresh.assign(pBytes, pBytes + nLength);
        std::free(pBytes);
        doc.DeleteContents();
        CMemFile formats;
        vSerializeFormats(formats, CArchive::store);
        const ULONGLONG nFormats = formats.GetLength();
        BYTE* pFormats = formats.Detach();
        aFreshFormats.assign(pFormats, pFormats + nFormats);
        std::free(pFormats);
        nFreshTypes = doc.pGetFormats()->nGetTypeCount();
    }

    void vSetMode(BYTE bProjectReader, int bQuiet, BYTE bViewerFile, int nPreviewMode)
    {
        doc.m_bProjectReader = bProjectReader;
        doc.m_bQuiet = bQuiet;
        doc.bViewerFile = bViewerFile;
        doc.m_nPreviewMode = nPreviewMode;
    }

    // As the program closes a document, then the head of the file it was
    // made with. A quiet read of a file of this format stops after the
    // head and its job texts and makes no object, so the one emptying
    // serves both: emptying costs as much as reading a small project (the
    // pricing defaults and macro records are made anew each time). The
    // type catalogue lies beyond the head and no emptying touches it: it
    // is read back as it was stored when the world was made. Left as an
    // input left it, an earlier build's file upgraded the same catalogue
    // again at each read, and reading one input again and again grew it
    // until a run took seconds; a whole read of the fresh file would
    // restore it too, at the cost of a project read per input.
    void vForgetInput()
    {
        doc.DeleteContents();
        vSetMode(1, 1, 0, 0);
        CMemFile file(aFresh.data(), UINT(aFresh.size()));
        if (!bSerialize(doc, file, CArchive::load))
            std::abort();
        vSetMode(1, 0, 0, 0);
        CMemFile formats(aFreshFormats.data(), UINT(aFreshFormats.size()));
        vSerializeFormats(formats, CArchive::load);
    }

    // The catalogue as its own storage writes and reads it, in the format
    // of the document's file.
    void vSerializeFormats(CMemFile& file, UINT nMode)
    {
        try
        {
            CArchive ar(&file, nMode);
            ar.m_pDocument = &doc;
            doc.pGetFormats()->Serialize(ar);
            ar.Close();
        }
        catch (CException* e)
        {
            e->Delete();
            std::abort();
        }
    }
};

ProjectWorld& rProjectWorld()
{
    static ProjectWorld* s_pWorld = new ProjectWorld;
    return *s_pWorld;
}

int nProjectWorldTypes()
{
    vHoldSettings(true);
    return rProjectWorld().doc.pGetFormats()->nGetTypeCount();
}

int nFreshProjectWorldTypes()
{
    vHoldSettings(true);
    return rProjectWorld().nFreshTypes;
}

void vReadProject(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return;
    vHoldSettings(true);
    ProjectWorld& world = rProjectWorld();
    CKapDoc& doc = world.doc;
    const uint8_t bMode = pData[0];
    std::vector<BYTE> aBody(pData + 1, pData + nSize);
    world.vSetMode((bMode & 0x80) != 0 ? 0 : 1, (bMode & 1) != 0 ? 1 : 0, (bMode & 2) != 0 ? 1 : 0,
                   (bMode & 4) != 0 ? 1 : 0);
    CMemFile in(aBody.data(), UINT(aBody.size()));
    if (bSerialize(doc, in, CArchive::load) && doc.m_nPreviewMode == 0)
    {
        CMemFile out;
        bSerialize(doc, out, CArchive::store);
    }
    world.vForgetInput();
    vForget();
}

// The design-file and design-script readers read into a project the
// program would have open: one is made for the whole run, as building a
// document (its settings, formats and prices) and a plan window costs many
// times what a read of a small file does. Each input leaves the project
// emptied of what it read, as closing it would. The job folders are named
// as the program names a project's job folder, in capitals: spelt
// otherwise, every key read would look for each folder's name letter case
// aside.
CKapDoc& rDesignDoc()
{
    static CKapDoc* s_pDoc = [] {
        auto* pDoc = new CKapDoc;
        pDoc->SetPathName("D:\\JOBS\\HOUSE\\house.kqp", FALSE);
        return pDoc;
    }();
    return *s_pDoc;
}

CKapDoc& rScriptDoc()
{
    static CKapDoc* s_pDoc = [] {
        auto* pDoc = new CKapDoc;
        pDoc->SetPathName("D:\\JOBS\\S\\s.kqp", FALSE);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = pDoc;
        auto* pFrame = new CChildFrame;
        if (!pFrame->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                            g_pMain, &context))
            std::abort();
        pFrame->InitialUpdateFrame(pDoc, TRUE);
        return pDoc;
    }();
    return *s_pDoc;
}

void vReadDesignFile(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(true);
    vWriteHostFile("D:\\JOBS\\HOUSE\\T1.zqi", pData, nSize);
    CKapDoc& doc = rDesignDoc();
    vSetForcedDoc(&doc);
    {
        const CString strFile = "D:\\JOBS\\HOUSE\\T1.zqi";
        // As a project's open reads its trusses' designs: the system
        // folder's settings and the design file held for the whole read.
        // Outside them every key asks the disk again, and a file written a
        // moment ago is read whole for each key.
        CSystemFolderBurst systemFolder;
        CGOpenProfiles profiles(strFile, 2);
        CRTruss truss;
        truss.m_strMark = truss.m_strDesignName = "T1";
        CGPointArray aPnts;
        CArray<WORD, WORD> aEnds;
        truss.nGetGeom(aPnts, aEnds, strFile);
        truss.nReadDesign(&doc, strFile);
        truss.iReadPlates(strFile);
        // The member's picture with its web bracing as the pick list prints
        // it, and every section of the file, as the program reads a member's
        // design again after an edit.
        truss.vReadDesignState(&doc);
        CRTrussAr& aPlaced = *doc.pGetTrussAr();
        aPlaced.Add(&truss);
        {
            CRTrussPicture picture;
            picture.bDetailed = 1;
            picture.pDoc = &doc;
            picture.vSetMark(truss.m_strMark);
            CDC dc;
            if (dc.CreateCompatibleDC(nullptr))
                picture.vDraw(&dc, CRect(0, 0, 400, 300));
        }
        aPlaced.RemoveAll();
        // The read again comes last: it writes the member's trimmer key back
        // into the held file, and a held file with a change of its own lists
        // its sections only after writing itself out and reading itself in
        // again, which made the picture's dozens of listings a tenth of a run
        // (writing the file out once before the picture cost as much).
        truss.vWriteDesignFile(&doc, 0, 0, 0);
        truss.vReadDesignState(&doc);
    }
    doc.DeleteContents();
    vSetForcedDoc(nullptr);
    vForget();
}

void vReadDesignScript(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(true);
    vWriteHostFile("D:\\JOBS\\S\\s.kqi", pData, nSize);
    CKapDoc& doc = rScriptDoc();
    CObArray aTarget;
    CGCArray<CRTrussMacroParser> aMacros;
    int nLayer = 0;
    int nImportAs = -1;
    BYTE bColourSet = 0;
    COLORREF crColour = 0;
    vParseDesignScript("D:\\JOBS\\S\\s.kqi", &doc, nLayer, nImportAs, bColourSet, crColour, &aTarget, &aMacros);
    for (INT_PTR i = 0; i < aTarget.GetSize(); ++i)
        delete aTarget[i];
    aMacros.vDeleteAll();
    doc.DeleteContents();
    AfxPumpPendingMessages();
    vForget();
}

void vReadProfile(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(false);
    vWriteHostFile("C:\\fuzz\\p.ini", pData, nSize);
    const char* pszFile = "C:\\fuzz\\p.ini";
    // A buffer too small for most lists, then one large enough.
    for (DWORD nBuffer : {7u, 65536u})
    {
        std::vector<char> aNames(nBuffer);
        GetPrivateProfileSectionNames(aNames.data(), nBuffer, pszFile);
        std::vector<char> aSection(nBuffer);
        GetPrivateProfileSection(aNames.data(), aSection.data(), nBuffer, pszFile);
    }
    std::vector<char> aNames(65536);
    const DWORD nNames = GetPrivateProfileSectionNames(aNames.data(), DWORD(aNames.size()), pszFile);
    // The cache refuses some files (a zero byte in them, for one); the
    // program then asks the file itself, as bServedFromCache decides, and
    // so does this reader: asking the cache for a file it does not hold
    // only reports that and asks the file.
    const bool bCached = bOpenProfile(pszFile, 1, FALSE) != FALSE;
    // The first few sections and keys, read in a burst as the program reads
    // its settings key by key: the listings above took the file from the
    // disk, twice, as a file written this moment is taken; in the burst the
    // first read takes it once more and the others ask that parse. Outside
    // one, each of these hundred calls read the whole file again only to
    // find the very bytes it had parsed, most of a run's time for the
    // larger inputs.
    KvProfileReadBurst burst;
    int nSections = 0;
    for (DWORD i = 0; i < nNames && aNames[i] != '\0' && nSections < 4; i += DWORD(strlen(&aNames[i])) + 1, ++nSections)
    {
        const char* pszSection = &aNames[i];
        std::vector<char> aKeys(65536);
        const DWORD nKeys = GetPrivateProfileString(pszSection, nullptr, "", aKeys.data(), DWORD(aKeys.size()), pszFile);
        int nKeyCount = 0;
        for (DWORD k = 0; k < nKeys && aKeys[k] != '\0' && nKeyCount < 8; k += DWORD(strlen(&aKeys[k])) + 1, ++nKeyCount)
        {
            const char* pszKey = &aKeys[k];
            char szValue[300];
            GetPrivateProfileString(pszSection, pszKey, "", szValue, sizeof szValue, pszFile);
            GetPrivateProfileInt(pszSection, pszKey, -1, pszFile);
            if (bCached)
            {
                GetPrivateProfileString_Cache(pszSection, pszKey, "", szValue, sizeof szValue, pszFile);
                GetPrivateProfileInt_Cache(pszSection, pszKey, -1, pszFile);
            }
            // Every key may be the head of a counted list.
            std::string strName(pszKey);
            const size_t nAt = strName.rfind('_');
            if (nAt != std::string::npos)
            {
                CStringArray aList;
                vGetProfileStringArray(pszSection, strName.substr(0, nAt).c_str(), pszFile, aList);
            }
        }
    }
    bCloseProfile(pszFile);
    vForget();
}

void vUnpackArchive(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(false);
    vWriteHostFile("C:\\fuzz\\in.kqv", pData, nSize);
    nUnzipArchive("C:\\fuzz\\in.kqv", "C:\\fuzz\\out", 1);
    std::error_code ec;
    std::filesystem::remove_all(drivePath("c/fuzz/out"), ec);
    vForget();
}

void vReadDxfPicture(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(false);
    vWriteHostFile("C:\\fuzz\\in.dxf", pData, nSize);
    {
        CRDxfObj dxf;
        if (dxf.bRead("C:\\fuzz\\in.dxf"))
        {
            // Fitted and drawn as a printing form draws it.
            dxf.vFit(0, 0, 1000, 700);
            CDC dc;
            if (dc.CreateCompatibleDC(nullptr))
                dxf.vDraw(&dc, nullptr, 0);
        }
    }
    vForget();
}

void vLoadXamlMarkup(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(false);
    const wchar_t* const pszUri = L"ms-appx:///KvFuzzPage.xaml";
    // Markup is UTF-8 text; the loader takes it as wide characters, byte
    // by byte here so that every input reaches the parser.
    std::wstring strText(pData, pData + nSize);
    KvRegisterMarkup(pszUri, strText);
    auto* pPage = new IKvXamlElement(KvXamlKind::UserControl);
    try
    {
        KvLoadComponent(pPage, pszUri);
    }
    catch (const CKvHResultError&)
    {
    }
    pPage->Release();
    KvUnregisterMarkup(pszUri);
    vForget();
}

void vReceiveHandOver(const uint8_t* pData, size_t nSize)
{
    vHoldSettings(false);
    // An area of any size, full or not, with or without its terminating
    // zero; the receiver maps the hand-over's size.
    constexpr int nId = 4242;
    const DWORD nAreaSize = DWORD(std::clamp<size_t>(nSize, 1, 2 * HANDOVER_TEXT_SIZE));
    HANDLE hMap = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, nAreaSize, "BREL_CIPC_4242");
    if (hMap == nullptr)
        return;
    if (void* pView = MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, nAreaSize))
    {
        std::memcpy(pView, pData, std::min<size_t>(nSize, nAreaSize));
        UnmapViewOfFile(pView);
    }
    CString strText;
    bReceiveHandOver(HANDOVER_OPEN, nId, strText);
    CloseHandle(hMap);
    vForget();
}
} // namespace kvfuzz
