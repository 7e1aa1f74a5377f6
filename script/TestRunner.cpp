#include "script/TestRunner.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxXmlText.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/PathHelpers.h"
#include "project/RChamferWarningDlg.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "runtime/StopWatch.h"
#include "script/FolderBatch.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

int CRTestRunner::s_nProjectCounter = 0;
CString CRTestRunner::s_strRunningTime;

namespace kvtestrunner
{
constexpr UINT nIdAppExit = 57665;
constexpr int nFlagQuiet = 41;
constexpr int nFlagConsistency = 42;

std::unique_ptr<CGStopWatch> g_pRunWatch;
CString g_strTestScriptName;
CString g_strReportFile;

CMainFrame* pGetMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

CKapApp* pGetKapApp() { return dynamic_cast<CKapApp*>(AfxGetApp()); }

CString strReadKey(const char* pszSection, const char* pszKey, const char* pszDefault, const CString& strFile,
                   int nMaxChars)
{
    std::unique_ptr<char[]> buffer(new char[size_t(nMaxChars) + 1]);
    buffer[0] = '\0';
    nGetProfileString(pszSection, pszKey, pszDefault, buffer.get(), nMaxChars + 1, strFile);
    buffer[size_t(nMaxChars)] = '\0';
    return CString(buffer.get());
}

// The main frame's debug output, put back when a project's check ends by
// any road.
class CDebugOutputScope
{
public:
    CDebugOutputScope() : m_pFrame(pGetMainFrame())
    {
        if (m_pFrame != nullptr)
            m_saved = m_pFrame->m_traceSettings;
    }
    ~CDebugOutputScope()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
        {
            m_pFrame->m_traceSettings.m_nLevel = m_saved.m_nLevel;
            m_pFrame->m_traceSettings.m_nUnit = m_saved.m_nUnit;
            m_pFrame->m_traceSettings.m_strFile = m_saved.m_strFile;
        }
    }
    void vSetFile(const CString& strFile)
    {
        if (m_pFrame != nullptr)
            m_pFrame->m_traceSettings.m_strFile = strFile;
    }
    CDebugOutputScope(const CDebugOutputScope&) = delete;
    CDebugOutputScope& operator=(const CDebugOutputScope&) = delete;

private:
    CMainFrame* m_pFrame;
    CRTraceSettings m_saved;
};

// Test flags 41 and 42 for the length of a script run: quiet, and without
// the consistency messages that would stop an unattended run.
class CTestFlagScope
{
public:
    CTestFlagScope() : m_pFrame(pGetMainFrame())
    {
        if (m_pFrame == nullptr)
            return;
        m_nSaved41 = m_pFrame->m_TestFlags.nGet(nFlagQuiet);
        m_nSaved42 = m_pFrame->m_TestFlags.nGet(nFlagConsistency);
        m_pFrame->m_TestFlags.vSet(nFlagQuiet, 1);
        m_pFrame->m_TestFlags.vSet(nFlagConsistency, 0);
    }
    ~CTestFlagScope()
    {
        if (m_pFrame == nullptr || !::IsWindow(m_pFrame->GetSafeHwnd()))
            return;
        m_pFrame->m_TestFlags.vSet(nFlagConsistency, m_nSaved42);
        m_pFrame->m_TestFlags.vSet(nFlagQuiet, m_nSaved41);
    }
    CTestFlagScope(const CTestFlagScope&) = delete;
    CTestFlagScope& operator=(const CTestFlagScope&) = delete;

private:
    CMainFrame* m_pFrame;
    int m_nSaved41 = 0;
    int m_nSaved42 = 0;
};

// The chamfer warning as a script wants it for one check, switched on again
// afterwards.
class CChamferWarningScope
{
public:
    explicit CChamferWarningScope(bool bOn) { vSetChamferWarning(bOn); }
    ~CChamferWarningScope() { vSetChamferWarning(true); }
    CChamferWarningScope(const CChamferWarningScope&) = delete;
    CChamferWarningScope& operator=(const CChamferWarningScope&) = delete;
};

void vReplaceAll(CString& strText, const char* pszFrom, const char* pszTo) { strText.Replace(pszFrom, pszTo); }

// The first occurrence is replaced only when it closes the text.
void vReplaceAtEnd(CString& strText, const char* pszFrom, const char* pszTo)
{
    const int nAt = strText.Find(pszFrom);
    const int nLength = int(std::strlen(pszFrom));
    if (nAt >= 0 && nAt + nLength == strText.GetLength())
        strText = strText.Left(nAt) + pszTo;
}

bool bReadLine(CStdioFile& file, CString& strLine) { return file.ReadString(strLine) != FALSE; }
} // namespace kvtestrunner

CRTestRunner::CRTestRunner() { s_nProjectCounter = 0; }

void CRTestRunner::vReadBaseFolder()
{
    m_strBaseFolder = kvtestrunner::strReadKey("Test", "Path", "", CKapApp::strGetIniPath(TRUE), 255);
}

void CRTestRunner::vAddError(const CString& strMessage)
{
    CString strEntry;
    strEntry.Format("%s: %s", (LPCTSTR)m_strScriptName, (LPCTSTR)strMessage);
    m_arErrors.Add(strEntry);
}

CString CRTestRunner::strGetErrorText() const
{
    if (m_arErrors.GetSize() == 0)
        return "No errors found";
    CString strText;
    for (INT_PTR i = 0; i < m_arErrors.GetSize(); ++i)
        strText += m_arErrors[i] + "\n";
    return strText;
}

void CRTestRunner::vReadNumberedKeys(const CString& strSection, const CString& strKeyFormat, const CString& strFile,
                                     CStringArray& arOut)
{
    for (int i = 1;; ++i)
    {
        CString strKey;
        strKey.Format(strKeyFormat, i);
        const CString strValue = kvtestrunner::strReadKey(strSection, strKey, "", strFile, 127);
        if (strValue.IsEmpty())
            return;
        arOut.Add(strValue);
    }
}

CString CRTestRunner::strGetEntryPath(const CString& strEntry) const
{
    return strCombinePath(m_strBaseFolder, strEntry);
}

CString CRTestRunner::strGetProjectFile(CKapDoc* pDoc, const CString& strExtension)
{
    return pDoc->strGetJobFolder() + "\\" + pDoc->strGetFileTitle() + "." + strExtension;
}

CString CRTestRunner::strReplaceExtension(const CString& strPath, const CString& strExtension)
{
    CString strFolder, strTitle, strOldExtension;
    vSplitPath(strPath, strFolder, strTitle, strOldExtension);
    return strFolder + strTitle + "." + strExtension;
}

CString CRTestRunner::strGetPrintExtension(UINT nKind)
{
    switch (nKind)
    {
    case 24: return "lt";
    case 29: return "fm";
    case 38: return "quo";
    case 40: return "tc";
    case 43: return "err";
    default: return "org";
    }
}

void CRTestRunner::vRunScript(const CString& strScriptPath)
{
    CRRunTimer timer;
    kvtestrunner::CTestFlagScope flags;
    vReadBaseFolder();
    m_strScriptName = strGetFileName(strScriptPath);

    const int nUpdate = iGetProfileInt("Instructions", "Update", -1, strScriptPath);
    const CString strCommand = kvtestrunner::strReadKey("Instructions", "Command", "", strScriptPath, 255);
    if (!strCommand.IsEmpty())
    {
        CStringArray arEntries;
        vReadNumberedKeys("Files", "File%d", strScriptPath, arEntries);
        CString strWord = strCommand;
        strWord.MakeLower();
        vRunCheckWord(strWord, strScriptPath, arEntries);
        return;
    }

    const CString strKinds = kvtestrunner::strReadKey("Instructions", "TestPrint", "", strScriptPath, 255);
    CStringArray arItems;
    vSplitByChar(strKinds, ',', arItems, TRUE);
    CUIntArray arKinds;
    for (INT_PTR i = 0; i < arItems.GetSize(); ++i)
        arKinds.Add(UINT(std::strtol(arItems[i], nullptr, 10)));
    if (arKinds.GetSize() == 0)
        return;
    CStringArray arEntries;
    vReadNumberedKeys("Files", "File%d", strScriptPath, arEntries);
    vRunPrintTest(arKinds, nUpdate, arEntries);
}

void CRTestRunner::vRunCheckWord(const CString& strWord, const CString& strScriptPath, const CStringArray& arEntries)
{
    if (PCheck pfnCheck = pGetCheck(strWord))
    {
        vRunCheckOverFiles(arEntries, pfnCheck);
    }
    else if (strWord == "chamfer")
    {
        kvtestrunner::CChamferWarningScope warnings(iGetProfileInt("Defaults", "Chamfer", 1, strScriptPath) != 0);
        vRunCheckOverFiles(arEntries, &CRTestRunner::vCheckChamfer);
    }
    else if (strWord == "geo_kap")
    {
        kvtestrunner::CChamferWarningScope warnings(false);
        vRunCheckOverFiles(arEntries, &CRTestRunner::vCheckGeometry);
    }
    else if (strWord == "loadarea")
    {
        vRunCheckOverFiles(arEntries, &CRTestRunner::vCheckLoadArea);
    }
    else if (strWord == "export")
    {
        CStringArray arProjects;
        arProjects.Append(arEntries);
        vCollectDirectoryProjects("Files", "Directory", strScriptPath, arProjects);
        vExportImportFiles(arProjects);
    }
    else if (strWord == "recursion")
    {
        CStringArray arScripts;
        vReadNumberedKeys("Recursion", "File%d", strScriptPath, arScripts);
        // A nested run reads the base folder anew; the scripts are found
        // from this run's folder.
        const CString strBaseFolder = m_strBaseFolder;
        for (INT_PTR i = 0; i < arScripts.GetSize(); ++i)
            vRunScript(strCombinePath(strBaseFolder, arScripts[i]));
    }
}

void CRTestRunner::vForEachEntryProject(const CStringArray& arEntries, const FnProjectWork& fnWork)
{
    for (INT_PTR i = 0; i < arEntries.GetSize(); ++i)
    {
        kvtestrunner::CDebugOutputScope output;
        const CString strEntryPath = strGetEntryPath(arEntries[i]);
        const CString strOutputFile = strEntryPath + "uts";
        const CString strProjectFile = strEntryPath + "kqp";
        ::DeleteFile(strOutputFile);
        output.vSetFile(strOutputFile);
        ++s_nProjectCounter;
        CKapApp* pApp = kvtestrunner::pGetKapApp();
        auto* pDoc = pApp != nullptr ? dynamic_cast<CKapDoc*>(pApp->OpenDocumentFile(strProjectFile)) : nullptr;
        if (pDoc == nullptr)
        {
            vAddError("Could not open " + strProjectFile);
            continue;
        }
        fnWork(pDoc, strEntryPath, strOutputFile, strProjectFile);
        pDoc->OnCloseDocument();
    }
}

void CRTestRunner::vRunCheckOverFiles(const CStringArray& arEntries, PCheck pfnCheck)
{
    vForEachEntryProject(arEntries, [this, pfnCheck](CKapDoc* pDoc, const CString&, const CString&, const CString&) {
        (this->*pfnCheck)(pDoc);
    });
}

void CRTestRunner::vRunPrintTest(const CUIntArray& arKinds, int nUpdate, const CStringArray& arEntries)
{
    vForEachEntryProject(arEntries, [&](CKapDoc* pDoc, const CString& strEntryPath, const CString& strOutputFile,
                                        const CString& strProjectFile) {
        if (nUpdate != -1)
            pDoc->vUpdateModel(nUpdate);
        if (!bComparePrints(arKinds, pDoc, strOutputFile, strEntryPath))
            vAddError("Error in " + strProjectFile);
    });
}

bool CRTestRunner::bComparePrints(const CUIntArray& arKinds, CKapDoc* pDoc, const CString& strOutputFile,
                                  const CString& strEntryPath)
{
    bool bSame = true;
    for (INT_PTR i = 0; i < arKinds.GetSize(); ++i)
    {
        pDoc->vDumpModel(4, int(arKinds[i]));
        if (!bCompareTextFiles(strOutputFile, strEntryPath + strGetPrintExtension(arKinds[i])))
            bSame = false;
    }
    return bSame;
}

bool CRTestRunner::bCompareTextFiles(const CString& strFirst, const CString& strSecond)
{
    CStdioFile first, second;
    const bool bFirst = first.Open(strFirst, CFile::modeRead | CFile::typeText) != FALSE;
    const bool bSecond = second.Open(strSecond, CFile::modeRead | CFile::typeText) != FALSE;
    if (!bFirst)
        vAddError("Could not open " + strFirst);
    if (!bSecond)
        vAddError("Could not open " + strSecond);
    if (!bFirst || !bSecond)
        return false;
    for (;;)
    {
        CString strLine1, strLine2;
        const bool bMore1 = kvtestrunner::bReadLine(first, strLine1);
        const bool bMore2 = kvtestrunner::bReadLine(second, strLine2);
        if (!bMore1 || !bMore2)
            return bMore1 == bMore2;
        if (strLine1 == strLine2)
            continue;
        vNormaliseNumberText(strLine1);
        vNormaliseNumberText(strLine2);
        if (strLine1 != strLine2)
            return false;
    }
}

bool CRTestRunner::bSameKeyValue(const CString& strSection, const CString& strKey, const CString& strFirst,
                                 const CString& strSecond)
{
    const CString str1 = kvtestrunner::strReadKey(strSection, strKey, "", strFirst, 255);
    const CString str2 = kvtestrunner::strReadKey(strSection, strKey, "", strSecond, 255);
    if (str1 == str2)
        return true;
    const int nLength1 = str1.GetLength();
    const int nLength2 = str2.GetLength();
    if (std::abs(nLength1 - nLength2) != 1)
        return false;
    const int nShorter = nLength1 < nLength2 ? nLength1 : nLength2;
    for (int i = 0; i < nShorter; ++i)
    {
        if (str1[i] == str2[i])
            continue;
        if (str1[i] == '-' && nLength1 > nLength2)
            return str1.Left(i) + str1.Mid(i + 1) == str2;
        if (str2[i] == '-' && nLength2 > nLength1)
            return str2.Left(i) + str2.Mid(i + 1) == str1;
        if (str1[i] == '-' || str2[i] == '-')
            return false;
    }
    return false;
}

bool CRTestRunner::bSameSectionValues(const CString& strSection, const CStringArray& arFirstKeys,
                                      const CStringArray& arSecondKeys, const CString& strFirst,
                                      const CString& strSecond)
{
    if (arFirstKeys.GetSize() != arSecondKeys.GetSize())
        return false;
    for (INT_PTR i = 0; i < arFirstKeys.GetSize(); ++i)
    {
        if (iFindString(arSecondKeys, arFirstKeys[i]) < 0)
            return false;
        if (!bSameKeyValue(strSection, arFirstKeys[i], strFirst, strSecond))
            return false;
    }
    return true;
}

bool CRTestRunner::bSectionDiffers(const CString& strSection, const CString& strFirst, const CString& strSecond)
{
    CStringArray arFirstKeys, arSecondKeys;
    vGetIniSectionKeys(strSection, strFirst, arFirstKeys);
    vGetIniSectionKeys(strSection, strSecond, arSecondKeys);
    return !bSameSectionValues(strSection, arFirstKeys, arSecondKeys, strFirst, strSecond);
}

void CRTestRunner::vReportResults()
{
    const CString strReportFile = strGetTestReportFile();
    if (strReportFile.IsEmpty())
    {
        AfxMessageBox(strGetErrorText(), MB_OK | (bHasErrors() ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
        return;
    }
    CFile file;
    if (!file.Open(strReportFile, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
        return;
    try
    {
        vWriteLine(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
        vWriteLine(file, "<Result>");
        for (INT_PTR i = 0; i < m_arErrors.GetSize(); ++i)
            vWriteElement(file, "FailedTest", m_arErrors[i]);
        vWriteIntElement(file, "ProjectsTested", s_nProjectCounter);
        vWriteElement(file, "RunningTime", s_strRunningTime);
        vWriteLine(file, "</Result>");
        file.Close();
    }
    catch (CFileException* e)
    {
        // A report cut short is still a finished run: the build machine sees
        // the broken file instead of waiting for a program that never ends.
        e->Delete();
        file.Abort();
    }
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, kvtestrunner::nIdAppExit, 0);
}

void CRTestRunner::vRunTest(CKapDoc* pDoc, UINT nCommandId)
{
    static const PCheck s_apfnChecks[] = {
        &CRTestRunner::vCheckMacro,    &CRTestRunner::vCheckChamfer,  &CRTestRunner::vCheckPly,
        &CRTestRunner::vCheckSection,  &CRTestRunner::vCheckAutoFrame, &CRTestRunner::vCheckGeometry,
        &CRTestRunner::vCheckBracing,  &CRTestRunner::vCheckLoadLine, &CRTestRunner::vCheckTimeCases,
        &CRTestRunner::vCheckOpenings, &CRTestRunner::vCheckLoadArea,
    };
    constexpr UINT nFirst = 33083;
    if (pDoc == nullptr || nCommandId < nFirst || nCommandId >= nFirst + std::size(s_apfnChecks))
        return;
    (this->*s_apfnChecks[nCommandId - nFirst])(pDoc);
}

CRTestRunner::PCheck CRTestRunner::pGetCheck(const CString& strWord)
{
    struct SWordCheck
    {
        const char* pszWord;
        PCheck pfnCheck;
    };
    static const SWordCheck s_aChecks[] = {
        {"macro", &CRTestRunner::vCheckMacro},       {"ply", &CRTestRunner::vCheckPly},
        {"bracing", &CRTestRunner::vCheckBracing},   {"section", &CRTestRunner::vCheckSection},
        {"autoframe", &CRTestRunner::vCheckAutoFrame}, {"loadline", &CRTestRunner::vCheckLoadLine},
        {"timecase", &CRTestRunner::vCheckTimeCases}, {"opening", &CRTestRunner::vCheckOpenings},
    };
    for (const SWordCheck& check : s_aChecks)
        if (strWord == check.pszWord)
            return check.pfnCheck;
    return nullptr;
}

CRRunTimer::CRRunTimer() : m_bOutermost(!kvtestrunner::g_pRunWatch)
{
    if (!m_bOutermost)
        return;
    kvtestrunner::g_pRunWatch = std::make_unique<CGStopWatch>();
    kvtestrunner::g_pRunWatch->vStart();
}

CRRunTimer::~CRRunTimer()
{
    if (!m_bOutermost)
        return;
    kvtestrunner::g_pRunWatch->vStop();
    CString strReport;
    kvtestrunner::g_pRunWatch->vGetReport(strReport, FALSE);
    CRTestRunner::s_strRunningTime = strReport;
    if (CMainFrame* pFrame = kvtestrunner::pGetMainFrame())
    {
        if (::IsWindow(pFrame->m_wndStatusBar.GetSafeHwnd()))
        {
            CString strPane;
            strPane.Format("%d projects in %s\n", CRTestRunner::s_nProjectCounter, (LPCTSTR)strReport);
            pFrame->m_wndStatusBar.SetPaneText(0, strPane);
        }
    }
    kvtestrunner::g_pRunWatch.reset();
}

void vNormaliseNumberText(CString& strText)
{
    using namespace kvtestrunner;
    vReplaceAll(strText, "-0.00,", "0.00,");
    vReplaceAll(strText, "-0.00;", "0.00;");
    vReplaceAll(strText, "-0.00 ", "0.00 ");
    vReplaceAtEnd(strText, "-0.00", "0.00");
    vReplaceAll(strText, "-0.0,", "0.0,");
    vReplaceAll(strText, "-0.0;", "0.0;");
    vReplaceAll(strText, "-0.0 ", "0.0 ");
    vReplaceAtEnd(strText, "-0.0", "0.0");
}

void vSetTestFiles(const CString& strScriptName, const CString& strReportFile)
{
    kvtestrunner::g_strTestScriptName = strScriptName;
    kvtestrunner::g_strReportFile = strReportFile;
}

CString strGetTestScriptName() { return kvtestrunner::g_strTestScriptName; }
CString strGetTestReportFile() { return kvtestrunner::g_strReportFile; }

void vWriteLine(CFile& file, const CString& strText)
{
    const CString strLine = strText + "\n";
    file.Write((LPCTSTR)strLine, UINT(strLine.GetLength()));
}

void vWriteElement(CFile& file, const CString& strElement, const CString& strText)
{
    // The report is UTF-8: the element text leaves the program's code page
    // here, with the XML special characters escaped.
    const std::string strXml = KvXmlEscapedUtf8(strText);
    CString strLine;
    strLine.Format("<%s>%s</%s>", (LPCTSTR)strElement, strXml.c_str(), (LPCTSTR)strElement);
    vWriteLine(file, strLine);
}

void vWriteIntElement(CFile& file, const CString& strElement, int nValue)
{
    CString strLine;
    strLine.Format("<%s>%d</%s>", (LPCTSTR)strElement, nValue, (LPCTSTR)strElement);
    vWriteLine(file, strLine);
}

CString strConcat(const char* psz, const CString& strText) { return CString(psz) + strText; }
