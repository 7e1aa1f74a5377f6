// KapSetup: the build step that lays out the program's installation beside
// the executable, as an installer would, and makes the sample houses.
//
//   KapSetup <installation folder> <design script folder> <system file folder>
//
// Everything it writes comes from the program's own writers: the setup INI
// and the print language file through the profile functions, the textures
// through the image library, the template through File > Save as template,
// and each sample house through the user's road: a new project from that
// template, File > Import of its design script (which updates the model),
// and the viewer package export. It runs headless; a message box or dialog
// that would wait for a user ends at once and fails the build with its text.
#include "app/FirstStart.h"
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"
#include "app/ViewerPackage.h"
#include "kapdxf/ProfileExports.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "project/AppFlags.h"
#include "runtime/CrashLog.h"
#include "runtime/Folders.h"
#include "runtime/PathManager.h"
#include "runtime/StaticInit.h"
#include "runtime/ZipFile.h"
#include "drawing/RUserLineType.h"
#include "views/KapView.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kvsetup
{
// The folders of the installation below the program's own folder; the setup
// INI names them, so a machine's first start finds them (app/FirstStart.h).
constexpr const char* pszExeFolder = "kap\\exe\\";
// The import file types of a new installation, as file-dialog filter pieces.
constexpr std::pair<const char*, const char*> kImportFormats[] = {
    {"Format1", "Roof import (*.kqi)|*.kqi"},
    {"Format2", "Design script (*.hmm)|*.hmm"},
};
constexpr const char* pszSystemFolder = "kap\\sys\\";
constexpr const char* pszTemplateFolder = "kap\\template\\";
constexpr const char* pszSampleFolder = "samples\\";
constexpr const char* pszTemplateName = "standard.kqt";
// The wall types every new project starts with (kept with the system
// files), and the houses.
constexpr const char* pszTemplateScript = "standard.hmm";
constexpr const char* apszSamples[] = {"gable", "lhip"};
constexpr const char* pszDesignProjectFile = "general.zqi";
// The drawing sheet the template's plan and 3D prints are framed by.
constexpr const char* pszSheetForm = "sheet01.seq";
constexpr int anSheetKinds[] = {0, 2};
constexpr const char* pszQuoteForm = "quote.sqe";

void vUseSheetForm(CKapDoc& doc)
{
    for (int nKind : anSheetKinds)
        doc.pGetProjectData()->m_print.vSetText(nKind, pszSheetForm);
}

// The plan of a new project shows the trusses, roof surfaces and texts put
// into it by any route (pasted, imported, drawn), as a drawn project does.
void vShowDrawnObjects(CKapDoc& doc)
{
    POSITION pos = doc.GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* pView = dynamic_cast<CKapView*>(doc.GetNextView(pos)))
            for (int nFlag : {6, 7, 13})
                pView->showMode.vSetFlag(nFlag, 1);
}

// The line dialogs of a new project offer the standard line types, the set
// older projects receive when they are read.
void vAddStandardLineTypes(CKapDoc& doc) { doc.pGetLineTypeAr()->vAddStandardTypes(); }

int nFail(const CString& strText)
{
    std::fprintf(stderr, "KapSetup: %s\n", (LPCTSTR)strText);
    return 1;
}

// A texture's colours and pattern follow what its name says it shows, so
// the 3D view tells walls, roofs, timber and plates apart.
struct STexture
{
    const char* pszPrefix;
    BYTE r, g, b;
    int nCourse;  // pixels between pattern lines (bricks, tiles, grain)
    bool bBond;   // joints staggered course by course
};
const STexture g_aTextures[] = {
    {"wall", 178, 84, 62, 8, true},    {"roof", 120, 60, 50, 10, true}, {"wood", 196, 150, 96, 5, false},
    {"prof", 160, 160, 165, 8, false}, {"ceil", 236, 234, 226, 16, false}, {"decking", 205, 170, 120, 12, false},
    {"plate", 170, 174, 180, 0, false}, {"plywood", 222, 190, 140, 6, false}, {"_metalweb", 150, 152, 158, 16, false},
};

// A 24-bit Windows bitmap, bottom row first, every header field filled: the
// 3D view's texture reader takes only pictures that state their pixel
// block's size, which the image library's writer leaves at 0.
bool bWriteBitmap(const CString& strPath, int nSize, const std::vector<BYTE>& aRgb)
{
    const DWORD nStride = DWORD((nSize * 3 + 3) & ~3);
    const DWORD nImage = nStride * DWORD(nSize);
    std::vector<BYTE> aFile;
    auto put = [&](DWORD nValue, int nBytes) {
        for (int i = 0; i < nBytes; ++i)
            aFile.push_back(BYTE(nValue >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(14 + 40 + nImage, 4);
    put(0, 4);
    put(14 + 40, 4);
    put(40, 4);
    put(DWORD(nSize), 4);
    put(DWORD(nSize), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4); // uncompressed
    put(nImage, 4);
    put(2835, 4); // 72 dots per inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = nSize - 1; y >= 0; --y)
    {
        for (int x = 0; x < nSize; ++x)
        {
            const BYTE* p = &aRgb[size_t((y * nSize + x) * 3)];
            aFile.insert(aFile.end(), {p[2], p[1], p[0]});
        }
        aFile.resize(aFile.size() + (nStride - DWORD(nSize * 3)), 0);
    }
    return KvWriteWholeFile(strPath, aFile.data(), aFile.size()) != FALSE;
}

bool bWriteTexture(const CString& strPath, const CString& strName)
{
    CString strLower = strName;
    strLower.MakeLower();
    STexture texture = {"", 200, 200, 200, 0, false};
    for (const STexture& t : g_aTextures)
        if (strLower.Find(t.pszPrefix) == 0)
            texture = t;
    const bool bAlpha = strLower.Right(4) == ".png";
    constexpr int nSize = 64;
    const int nBytes = bAlpha ? 4 : 3;
    std::vector<BYTE> aPixels(size_t(nSize * nSize * nBytes));
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
        {
            bool bLine = false;
            if (texture.nCourse > 0)
            {
                const int nRow = y / texture.nCourse;
                const int nJointX = texture.bBond ? (x + (nRow % 2) * 8) % 16 : 1;
                bLine = y % texture.nCourse == 0 || nJointX == 0;
            }
            // A faint diagonal keeps plain surfaces from looking flat.
            const int nShade = bLine ? -40 : ((x + y) % 7) - 3;
            BYTE* p = &aPixels[size_t((y * nSize + x) * nBytes)];
            p[0] = BYTE(std::clamp(texture.r + nShade, 0, 255));
            p[1] = BYTE(std::clamp(texture.g + nShade, 0, 255));
            p[2] = BYTE(std::clamp(texture.b + nShade, 0, 255));
            if (bAlpha)
                p[3] = bLine ? 255 : 96;
        }
    if (!bAlpha)
        return bWriteBitmap(strPath, nSize, aPixels);
    const DevIL::ILuint nImage = DevIL::iluGenImage();
    DevIL::ilBindImage(nImage);
    DevIL::ilEnable(DevIL::kFileOverwrite);
    const bool bDone = DevIL::ilTexImage(nSize, nSize, 1, BYTE(nBytes), bAlpha ? DevIL::kRGBA : DevIL::kRGB,
                                         DevIL::kUnsignedByte, aPixels.data())
                    && DevIL::ilSaveImage(strPath);
    DevIL::ilDeleteImage(nImage);
    return bDone;
}

// The texts the standard frame takes from the print language file.
bool bWriteLanguageFile(const CString& strPath)
{
    const char* const apszTexts[][2] = {
        {"JobLabel", "Job"}, {"DateLabel", "Date"}, {"ScaleLabel", "Scale"}, {"PageLabel", "Page"},
        {"Date", "DD.MM.YYYY"},
        // The pick list's labels: "%1" the count, "%2" the trussmark; "%"
        // the design value. The degree sign in the program's code page.
        {"IFX_FORMAT", "%1 x %2"}, {"IFX_PITCH", "%\xB0"}, {"IFX_LENGTH", "L %"}, {"IFX_HEIGHT", "H %"},
        {"IFX_THICKNESS", "%"}, {"IFX_PARTS", "% parts"}, {"IFX_COUNT", "pcs"}, {"IFX_SCAB_LIST", "Scabs:"},
    };
    bool bDone = true;
    for (const auto& text : apszTexts)
        bDone = WritePrivateProfileString("Frame", text[0], text[1], strPath) != FALSE && bDone;
    return bDone;
}
} // namespace kvsetup

class CKapSetupApp : public CKapApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override
    {
        CKapApp::ExitInstance();
        return m_nResult;
    }

private:
    int nRun();
    bool bStart();
    // A project in its own plan window, as File > New makes one from the
    // template; none when the window cannot be made.
    CKapDoc* pNewProject(const CString& strPath, const CString& strTemplate);
    // File > Import of a design script into the project of the plan window.
    bool bImportScript(CKapDoc* pDoc, const CString& strScript);
    // Boxes nobody will answer: their texts, and false when there were any.
    bool bNoBoxes(const char* pszStep);
    void vClose(CKapDoc* pDoc);
    // The files a sample keeps in its own folder beside its script (the
    // design files the design program left for its trusses) go into the
    // project's folder, where the package collects them.
    bool bCopySampleFiles(const CString& strName, CKapDoc* pDoc);
    // A sample whose trusses come designed keeps the design program's
    // common file beside them; its package carries it as a package made
    // of a designed project would, so the sample opens with its design
    // results in place (the truss prints and batched lists not locked).
    bool bAddDesignProjectFile(const CString& strName, const CString& strPackage);

    int m_nResult = 1;
    CString m_strInstall, m_strScripts, m_strSystemSource;
};

BOOL CKapSetupApp::InitInstance()
{
    m_nResult = nRun();
    return FALSE;
}

bool CKapSetupApp::bStart()
{
    PathManager::vInit(strGetSettingsIni());
    m_pProgramData = new CRProgramData;
    vSerializeSettings(false);
    vProfileInitCalling(82);
    vSetResourceLibrary(strGetDefaultResourceLibrary());
    if (!bLoadResourceLibrary())
        return false;
    CRAppFlags::pInstance()->vLoad();
    vAddDocTemplates();
    return bCreateMainFrame() != FALSE;
}

bool CKapSetupApp::bNoBoxes(const char* pszStep)
{
    bool bNone = true;
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
    {
        kvsetup::nFail(CString(pszStep) + ": a message box would wait: " + box.strText);
        bNone = false;
    }
    for (const std::string& str : CKvTestDriver::Unexpected())
    {
        kvsetup::nFail(CString(pszStep) + ": " + str.c_str());
        bNone = false;
    }
    CKvTestDriver::Reset();
    return bNone;
}

CKapDoc* CKapSetupApp::pNewProject(const CString& strPath, const CString& strTemplate)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(m_p2DTemplate->CreateNewDocument());
    if (pDoc == nullptr)
        return nullptr;
    if (!pDoc->bNewFromTemplate(strPath, strTemplate))
    {
        m_p2DTemplate->RemoveDocument(pDoc);
        delete pDoc;
        return nullptr;
    }
    CFrameWnd* pFrame = m_p2DTemplate->CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr)
        return nullptr;
    m_p2DTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    AfxPumpPendingMessages();
    return pDoc;
}

bool CKapSetupApp::bImportScript(CKapDoc* pDoc, const CString& strScript)
{
    auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pMain == nullptr || pGetActiveDoc() != pDoc)
        return false;
    // What File > Import does with a file no converter is set up for; the
    // houses are built where their scripts put them, with nobody to place them.
    WritePrivateProfileString("General", "MacroFile", strScript, strGetConvIniPath());
    WritePrivateProfileString("General", "AutoPaste", "1", strGetConvIniPath());
    pMain->vRunMacroBatch();
    AfxPumpPendingMessages();
    return true;
}

bool CKapSetupApp::bCopySampleFiles(const CString& strName, CKapDoc* pDoc)
{
    const CString strSource = m_strScripts + strName + "\\";
    CString strTarget = pDoc->strGetJobFolder();
    if (strTarget.Right(1) != "\\")
        strTarget += "\\";
    WIN32_FIND_DATA data {};
    HANDLE hFind = FindFirstFile(strSource + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return true;
    bool bCopied = true;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        if (!CopyFile(strSource + data.cFileName, strTarget + data.cFileName, FALSE))
            bCopied = false;
    } while (FindNextFile(hFind, &data));
    FindClose(hFind);
    return bCopied;
}

bool CKapSetupApp::bAddDesignProjectFile(const CString& strName, const CString& strPackage)
{
    const CString strSource = m_strScripts + strName + "\\";
    if (!CRFileStatus::bExists(strSource + kvsetup::pszDesignProjectFile))
        return true;
    CGZipFile zip;
    zip.m_strArchive = strPackage;
    zip.m_bDeleteFirst = 0;
    zip.m_bRecurse = 0;
    zip.m_strBaseFolder = strSource;
    zip.m_arAdd.Add(kvsetup::pszDesignProjectFile);
    return zip.bZip() != FALSE;
}

void CKapSetupApp::vClose(CKapDoc* pDoc)
{
    pDoc->OnCloseDocument();
    AfxPumpPendingMessages();
}

int CKapSetupApp::nRun()
{
    using namespace kvsetup;
    if (m_argc < 4)
        return nFail("usage: KapSetup <installation folder> <design script folder> <system file folder>");
    m_strInstall = CString(KvToProgramPath(m_argv[1]).c_str()) + "\\";
    m_strScripts = CString(KvToProgramPath(m_argv[2]).c_str()) + "\\";
    m_strSystemSource = CString(KvToProgramPath(m_argv[3]).c_str()) + "\\";
    const CString strExe = m_strInstall + pszExeFolder;
    const CString strSystem = m_strInstall + pszSystemFolder;
    const CString strTemplates = m_strInstall + pszTemplateFolder;
    const CString strSamples = m_strInstall + pszSampleFolder;
    for (const CString& str : {strExe, strSystem, strTemplates, strSamples})
        vCreateFolder(str.Left(str.GetLength() - 1));

    // The installation's setup INI; this run's settings folder is as empty
    // as a new machine's, so the first-start copy puts it in place.
    const CString strSetupIni = strGetProgramFolder() + "\\" + strGetIniName(INI_SETUP);
    DeleteFile(strSetupIni);
    WritePrivateProfileString("Directories", "Exe", strExe, strSetupIni);
    WritePrivateProfileString("Directories", "System", strSystem, strSetupIni);
    WritePrivateProfileString("Directories", "Template", strTemplates, strSetupIni);
    if (!bInstallSetupIni())
        return nFail("the setup INI could not be put into the settings folder " + strGetSettingsIni());
    if (!bStart())
        return nFail("the program could not start");
    CKvTestDriver::Install();

    // The drawing-sheet frame is a text form kept with the sources.
    CStringArray aForms;
    {
        CKapDoc doc;
        vUseSheetForm(doc);
        vListPrintFormFiles(&doc, aForms);
        // The quotation prints on a form of its own that no project names.
        aForms.Add(pszQuoteForm);
        CStringArray aTextures;
        vListTextureFiles(&doc, aTextures);
        for (INT_PTR i = 0; i < aTextures.GetSize(); ++i)
            if (!bWriteTexture(strExe + aTextures[i], aTextures[i]))
                return nFail("cannot write the texture " + strExe + aTextures[i]);
        for (INT_PTR i = 0; i < aForms.GetSize(); ++i)
        {
            const CString strTarget = strSystem + aForms[i];
            if (aForms[i].Left(5).CompareNoCase("lang_") == 0)
            {
                DeleteFile(strTarget);
                if (!bWriteLanguageFile(strTarget))
                    return nFail("cannot write the print language file " + strTarget);
            }
            else if (!CopyFile(m_strSystemSource + aForms[i], strTarget, FALSE))
                return nFail("cannot copy the form " + m_strSystemSource + aForms[i]);
        }
    }

    // The template: a new project with the standard wall types, kept with
    // File > Save as template.
    const CString strTemplate = strTemplates + pszTemplateName;
    {
        CKapDoc* pDoc = pNewProject("C:\\kap\\job\\standard\\standard.kqv", "");
        if (pDoc == nullptr || !bImportScript(pDoc, m_strSystemSource + pszTemplateScript))
            return nFail("cannot make the template's project");
        vUseSheetForm(*pDoc);
        vShowDrawnObjects(*pDoc);
        vAddStandardLineTypes(*pDoc);
        CForcedDocScope forced(pDoc);
        vSaveAsTemplate(strTemplate);
        vClose(pDoc);
        if (!bNoBoxes("template") || !CRFileStatus::bExists(strTemplate))
            return nFail("the template was not written: " + strTemplate);
    }

    for (const char* pszName : apszSamples)
    {
        const CString strName = pszName;
        CKapDoc* pDoc = pNewProject("C:\\kap\\job\\" + strName + "\\" + strName + ".kqv", strTemplate);
        if (pDoc == nullptr || !bImportScript(pDoc, m_strScripts + strName + ".hmm"))
            return nFail("cannot make the project of " + strName);
        if (!bCopySampleFiles(strName, pDoc))
            return nFail("cannot copy the files of the sample " + strName);
        const CString strPackage = strSamples + strName + ".kqv";
        DeleteFile(strPackage);
        pDoc->vWriteViewerPackage(strPackage, false, false, "");
        if (!bAddDesignProjectFile(strName, strPackage))
            return nFail("cannot add the design program's common file to " + strPackage);
        // The bare project beside it is what the folder batch and the
        // regression runs open.
        const CString strProject = strSamples + strName + ".kqp";
        DeleteFile(strProject);
        const bool bProject = bWriteProjectFileCopy(pDoc, strProject);
        vClose(pDoc);
        if (!bNoBoxes(pszName) || !CRFileStatus::bExists(strPackage))
            return nFail("the package was not written: " + strPackage);
        if (!bProject)
            return nFail("the project file was not written: " + strProject);
        std::printf("KapSetup: %s\n", (LPCTSTR)strPackage);
    }
    // The imports' converter settings belong to this run, not to the
    // installation. What the installation brings are the file types that
    // File > Import > General reads without a converter: design scripts,
    // which the macro batch imports as they are.
    const CString strConvIni = strGetConvIniPath();
    DeleteFile(strConvIni);
    for (const auto& [pszKey, pszFormat] : kImportFormats)
        if (!WritePrivateProfileString("Formats", pszKey, pszFormat, strConvIni))
            return nFail("cannot write the import formats into " + strConvIni);
    return 0;
}

CGStaticObjects g_staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
CKapSetupApp theSetupApp;
CGStaticObjects g_staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
