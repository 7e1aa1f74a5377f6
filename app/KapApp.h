// The application object. Its INI files are found through the settings
// folder; the command line can name the truss design program's language.
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CDocTemplate;
class CFrameWnd;
class CR3DView;
class CDocument;
class CKapDoc;
class CObArray;
class CObList;
class CStringArray;
class CRCmdLineInfo;
class IKvXamlElement;
struct CRProgramData;

class CKapApp : public CWinApp
{
public:
    CKapApp();

    // The setup INI, "KapViewerSetup.ini" in the settings folder.
    static CString strGetSettingsIni();
    // Key "INI" of section "TORVANE" of the setup INI, "KapViewer.ini" by
    // default; resolved in the settings folder when asked.
    static CString strGetIniPath(BOOL bResolve);
    // The truss design program's INI files, named in section "STELMARK" of
    // the application INI.
    static CString strGetStelmarkIni();
    static CString strGetStelmarkSetupIni();
    CString strGetZolLanguage() const { return m_strZolLanguage; }

    // "25.231.0", the version the crash log and the project files carry, and
    // the full version text of the splash window (with its leading blank).
    static CString strGetProgramVersion() { return "25.231.0"; }
    static CString strGetFullVersionText() { return " 25.231.3.0"; }

    // The start-up steps of the shell once the resource library is the
    // resource handle: the splash and About pictures get the version and
    // the edition, the file dialogs their places editor, and the end-user
    // agreement is asked until it is accepted. False ends start-up.
    BOOL bStartShell();
    bool m_bLightEdition = false;
    // Keeps back the member types the design program has no subtype for.
    BYTE m_bRestricted = 0;

    // [InfoSettings] "SnapCross" (the commands' snap marker), [Output]
    // "BufferedOutput" (plan views paint through a back buffer) and
    // [Settings] "UseOpenGL2D", from (false) or into (true) the
    // application INI.
    void vSerializeSettings(bool bWrite);
    int m_nSnapCross = 1;
    BYTE m_bBufferedOutput = 0;
    BYTE m_bUseOpenGL2D = 1;

    CString m_strZolLanguage;  // command-line switch zollang

    // How the 3D view shows the selection: 0 "Normal", 1 "Isolated", 2
    // "Truss"; key "Selection" of section "3D" of the application INI.
    int m_n3DSelectionMode = 0;
    // Whether a 3D render has asked about its memory in this run: the
    // question comes once a run.
    bool m_b3DMemoryAsked = false;

    // ---- start-up and shut-down (KapAppStartup*.cpp)
    ~CKapApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    // Ends the program the way the main window's close does, asking about
    // every changed project, once the dialog or box that asked for the end
    // has returned: a close run from inside a dialog would destroy the
    // window under it, and a plain quit would drop the other projects'
    // changes unasked. Any thread may ask.
    void vCloseMainWindowWhenIdle();
    void OnCloseWhenIdleRequest(WPARAM, LPARAM);
    enum : UINT { WM_KV_CLOSE_WHEN_IDLE = WM_APP + 0x2F1 };
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ProcessWndProcException(CException* e, const MSG* pMsg) override;
    BOOL SaveAllModified() override;
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // Test runs and folder batches switch it on: the projects they open stay
    // off the recent-file list.
    void vSetAutomationMode(bool bOn) { m_bBatchMode = bOn ? 1 : 0; }
    bool bInAutomationMode() const { return m_bBatchMode != 0; }
    // Test runs and folder batches work on bare project files (".kqp") as
    // the design program keeps them; everyone else opens viewer packages,
    // and the project file an opened archive was just unpacked to.
    bool bIsOpenableProject(const CString& strPath) const;
    // Where the person asked for that file themselves, nothing opening
    // without a word would look like a dead command: they are told.
    static void vSayNotOpenable(const CString& strName);
    void LoadStdProfileSettings(UINT nMaxMRU = 4) override;

    // The four INI files; a name set from the command line is marked so.
    enum EIniName { INI_APPLICATION, INI_SETUP, INI_ZOL, INI_ZOL_SETUP, INI_NAME_COUNT };
    void vSetIniNameFromCommandLine(EIniName eWhich, const CString& strName);
    CString strGetIniName(EIniName eWhich) const { return m_astrIniName[eWhich]; }
    bool bIniNameFromCommandLine(EIniName eWhich) const { return m_abIniFromCommandLine[eWhich] != 0; }
    // Key "INI" (and "SetupINI") of section "STELMARK": the application
    // INI first, then the setup INI with the truss program's default names.
    static CString strGetStelmarkIniPath(BOOL bResolve);
    static CString strGetStelmarkSetupIniPath(BOOL bResolve);

    // The resource library: ".dll" is appended to a name without a dot; an
    // empty name loads the executable's name with ".dll".
    static CString strGetDefaultResourceLibrary() { return "KapViewer_Brel.dll"; }
    void vSetResourceLibrary(const CString& strName);
    CString strGetResourceLibrary() const { return m_strResourceLibrary; }
    BOOL bLoadResourceLibrary();
    HINSTANCE m_hResourceLibrary = nullptr;

    // The main window's class, "TorvaneViewerClass", and the hand-over to a
    // running instance (SingleInstance.cpp).
    BOOL bRegisterWindowClass();
    bool bCheckSingleInstance(const CRCmdLineInfo& cmdInfo);
    BYTE m_bWindowClassRegistered = 0;
    BYTE m_bHandedOver = 0;

    // Only the plan-window template joins the framework's list; the 3D
    // window's template is kept apart.
    void vAddDocTemplates();
    CDocTemplate* m_p2DTemplate = nullptr;
    CDocTemplate* m_p3DTemplate = nullptr;
    BOOL bCreateMainFrame();

    // The shell command of the command line and the command texts the main
    // frame passes on.
    BOOL bProcessShellCommand(CRCmdLineInfo& cmdInfo);
    void vReopenBackups(CStringArray& arOpened);
    void vRestoreDocuments();
    void vRunCommandText(const CString& strText);

    // The program data record (print-scale list); made in InitInstance.
    CRProgramData* pGetMacroManager() const { return m_pProgramData; }
    CRProgramData* m_pProgramData = nullptr;

    // ---- opening projects (KapAppOpen*.cpp)
    // Every open ends here; only viewer packages (".kqv") open.
    using CWinApp::OpenDocumentFile;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // The open road; strSourcePath names the server source of a cached job.
    CKapDoc* pOpenViewerFile(const CString& strPath, const CString& strSourcePath);
    // The project file found in an unpacked archive: read where it lies,
    // read-only, as nothing here writes a bare project file back.
    CKapDoc* pOpenArchiveProject(const CString& strProject);
    // An archive named from outside the program (its command line, a second
    // start): its project may be open already from the cache; otherwise it
    // is unpacked with the confirmations asked of other applications.
    bool bOpenOutsideArchive(const CString& strArchive);
    // The local-cache check (results in KapAppOpen.h); may replace strPath
    // by the source a cached copy came from.
    int nCheckLocalCache(CString& strPath, CString& strCachePath, const CString& strSourcePath);
    // Recent-file upkeep: every entry equal to the path (with case) goes;
    // a renamed entry takes the new path unless that is listed already.
    void vRemoveRecentFile(const CString& strPath);
    void vRenameRecentFile(const CString& strOldPath, const CString& strNewPath);
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    // ---- file commands (KapAppFile*.cpp)
    enum
    {
        ID_FILE_OPEN_TEMPLATE = 32853,
        ID_FILE_SAVE_AS_TEMPLATE = 32852,
        ID_FILE_CLOSE_ALL = 3015,
        ID_PACK_PROJECTS = 33135,
        ID_UNPACK_PROJECTS = 33136,
        ID_APP_ABOUT_BOX = 57664,
        ID_QUICK_REFERENCE = 3118,
        ID_CACHE_MANAGER = 3199,
        // Sent to the main frame once a project was made from a template.
        WM_NEW_FROM_TEMPLATE_DONE = 32777,
    };
    afx_msg void OnFileOpen();
    afx_msg void OnFileNew();
    afx_msg void OnFileOpenTemplate();
    afx_msg void OnFileSaveAsTemplate();
    // Shift leaves every document unsaved, Shift and Ctrl save each without asking.
    afx_msg void OnFileCloseAll();
    // The active document's paper goes into the printer set-up and back.
    afx_msg void OnFilePrintSetup();
    // The archive-projects dialog packs or unpacks the projects it was given.
    afx_msg void OnPackProjects();
    afx_msg void OnUnpackProjects();
    void vRunArchiveProjects(bool bPack);
    // The cache manager in start-up or close-down mode, shown only when the
    // local project cache holds a job.
    void vShowCacheManager(int nMode);
    afx_msg void OnCacheManager();
    afx_msg void OnAppAbout();
    afx_msg void OnQuickReference();
    // Asks for a template; its path in lower case, or empty.
    CString strChooseTemplate();
    // The default name of the template saved from a document.
    static CString strTemplateNameFor(const CString& strDocumentPath);
    void vSaveAsTemplate(const CString& strPath);
    // A new project from a template, or the project opened when it exists;
    // in quiet mode it is saved and closed (bKeepRunning) or the program ends.
    void vNewFromTemplate(const CString& strTemplate, const CString& strProject, bool bKeepRunning);

    void vGetOpenDocuments(CObList& lstDocuments) const;
    void vGetChildFrames(CObArray& arFrames) const;
    // The document's 3D view; without one a new 3D window is made for it
    // (none when that fails).
    CR3DView* pGetOrCreate3DView(CDocument* pDoc, CWnd* pBeside, bool bVisible);
    // Beside a document's plan window its 3D window, beside its 3D window a
    // plan window.
    void vOpenOtherWindow(CFrameWnd* pFrame);
    CDocument* pFindOpenDocument(LPCTSTR lpszPath) const;
    // The open document that is a cached copy of that source, or null.
    CKapDoc* pFindOpenCachedCopy(const CString& strSource) const;

    // The 3D selection mode as the settings text: "Normal", "Isolated",
    // anything else (any case) "Truss".
    void vParse3DSelectionMode(const CString& strText);
    CString str3DSelectionMode() const;
    void vSet3DSelectionMode(int nMode);

    // The framework's default printer settings.
    bool bGetPrinterOrientation(int& nOrientation, int& nPaperSize);
    void vSetPrinterOrientation(int nOrientation, int nPaperSize);
    // [Printer] "OpenGLFatLines" (default 1) and "OpenGLQuality" (default
    // 25, kept to 0..100) of the application INI.
    static int nGetOpenGLFatLines();
    static void vSetOpenGLFatLines(int nValue);
    static int nGetOpenGLQuality();
    static void vSetOpenGLQuality(int nValue);

    BYTE m_bQuiet = 0;            // a command text's "/q"
    // The command line's "q": the main window stays hidden, and keeps its
    // bars as they are, until the start-up's shell command is done.
    BYTE bHiddenStart = 0;
    CString m_strMacroFile;       // a command text's "/i"
    BYTE m_bNoGuide = 0;          // "noguide": the next project from a template skips the guide
    BYTE m_bBatchMode = 0;        // automation mode: no recent-file entries
    CString m_strArchiveProject;  // the archive's project file while it opens
    BYTE m_bBatchFolderGiven = 0;
    BYTE m_bPendingOpen = 0;
    // Set while the framework opens a project the after-open then brings up
    // to date; the project read first takes it over.
    BYTE m_bAfterOpenFollows = 0;
    CString m_strKitIdentifier;   // "kitID=" of the command line
    // The hosted XAML application object; one reference held.
    IKvXamlElement* m_pXamlApp = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    CString m_astrIniName[INI_NAME_COUNT] = {"KapViewer.ini", "KapViewerSetup.ini", "STELMARK.INI", "ZolSetup.ini"};
    BYTE m_abIniFromCommandLine[INI_NAME_COUNT] = {0, 0, 0, 0};
    CString m_strResourceLibrary;
    bool m_bCloseWhenIdle = false;
};

// 1 when developer test flag 47 of the main frame is set, else 2.
int nGet3DViewTestMode();
// The main window's handle, null without one.
HWND pGetMainWndHandle();
// The file name alone; the text without its extension.
void vStripPath(CString& strText);
void vRemoveExtension(CString& strText);

// The running application object, or none when the application is another
// (a test program's).
CKapApp* pGetKapApp();
