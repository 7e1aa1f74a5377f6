// The regression test runner: opens stored projects, runs model operations
// on them and compares what comes out with the reference files kept beside
// them. Every difference becomes one line of the error list, shown at the
// end in a message box or written as a small XML report for build machines.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <functional>

class CFile;
class CGStopWatch;
class CKapDoc;
class CRTruss;
class CRTrussAr;
class CROpening;
class CKapView;
class CRObject;
class CGPoint;

class CRTestRunner
{
public:
    // One check of a project document.
    using PCheck = void (CRTestRunner::*)(CKapDoc* pDoc);

    CRTestRunner();

    void vRunScript(const CString& strScriptPath);
    void vRunTest(CKapDoc* pDoc, UINT nCommandId);
    void vRunDesignTest(const CString& strDesignTestFile);
    void vReportResults();

    void vAddError(const CString& strMessage);
    bool bHasErrors() const { return m_arErrors.GetSize() > 0; }
    CString strGetErrorText() const;

    void vRunCheckOverFiles(const CStringArray& arEntries, PCheck pfnCheck);
    void vRunPrintTest(const CUIntArray& arKinds, int nUpdate, const CStringArray& arEntries);
    bool bComparePrints(const CUIntArray& arKinds, CKapDoc* pDoc, const CString& strOutputFile,
                        const CString& strEntryPath);
    bool bCompareTextFiles(const CString& strFirst, const CString& strSecond);

    bool bSameKeyValue(const CString& strSection, const CString& strKey, const CString& strFirst,
                       const CString& strSecond);
    bool bSameSectionValues(const CString& strSection, const CStringArray& arFirstKeys,
                            const CStringArray& arSecondKeys, const CString& strFirst, const CString& strSecond);
    bool bSectionDiffers(const CString& strSection, const CString& strFirst, const CString& strSecond);

    static void vReadNumberedKeys(const CString& strSection, const CString& strKeyFormat, const CString& strFile,
                                  CStringArray& arOut);
    CString strGetEntryPath(const CString& strEntry) const;
    static CString strGetProjectFile(CKapDoc* pDoc, const CString& strExtension);
    static CString strReplaceExtension(const CString& strPath, const CString& strExtension);
    static CString strGetPrintExtension(UINT nKind);

    // The checks on one open project.
    void vCheckAutoFrame(CKapDoc* pDoc);
    void vCheckBracing(CKapDoc* pDoc);
    void vCheckChamfer(CKapDoc* pDoc);
    void vCheckGeometry(CKapDoc* pDoc);
    void vCheckLoadArea(CKapDoc* pDoc);
    void vCheckLoadLine(CKapDoc* pDoc);
    void vCheckTimeCases(CKapDoc* pDoc);
    void vCheckOpenings(CKapDoc* pDoc);
    void vCheckPly(CKapDoc* pDoc);
    void vCheckSection(CKapDoc* pDoc);
    void vCheckMacro(CKapDoc* pDoc);
    // The check of a script's command word; none for a word without one.
    static PCheck pGetCheck(const CString& strWord);

    void vGetTrussesAtPoints(const CString& strSection, const CString& strListFile, CKapDoc* pDoc,
                             CObArray& aTrusses);
    void vCheckTimeCaseSections(const CString& strDesignFile, const CString& strReference);
    void vPrintTrussesByNames(const CStringArray& arNames, CKapDoc* pDoc);
    void vCheckDesignPairs(CKapDoc* pDoc, const CString& strDesignTestFile);
    bool bCheckDesignOrder(CKapDoc* pDoc, const CString& strSelected, const CString& strExpected);
    static void vSelectTrussesByNames(CKapDoc* pDoc, const CString& strNames, CObArray& aTrusses);
    // The trusses the bracing check braces, in the document's order.
    static void vGetBracingCandidates(CKapDoc* pDoc, CRTrussAr& aCandidates);
    void vExportImportFiles(const CStringArray& arProjects);

    // Projects opened since the last runner was made; the folder batch keeps
    // counting on it.
    static int s_nProjectCounter;
    // The running time of the last outermost timed run.
    static CString s_strRunningTime;

private:
    // Opens each entry's project with the main frame's debug output going to
    // the entry's output file, hands it to the work and closes it again.
    using FnProjectWork = std::function<void(CKapDoc* pDoc, const CString& strEntryPath,
                                             const CString& strOutputFile, const CString& strProjectFile)>;
    void vForEachEntryProject(const CStringArray& arEntries, const FnProjectWork& fnWork);
    // The shared step of the truss-section checks: the truss rewrites its
    // design file, and one section of it is compared with the reference.
    bool bTrussSectionDiffers(CRTruss* pTruss, CKapDoc* pDoc, const CString& strSection);
    // The point-list checks (geometry, load area).
    void vCheckSectionsAtPoints(CKapDoc* pDoc, const char* pszListExtension, const char* pszSection);
    // The name-list checks (chamfer, load line, time cases).
    void vCheckSectionsByNames(CKapDoc* pDoc, const char* pszListExtension, const char* pszSection,
                               bool bTimeCases);
    void vRunCheckWord(const CString& strWord, const CString& strScriptPath, const CStringArray& arEntries);
    void vReadBaseFolder();

    CStringArray m_arErrors;
    CString m_strBaseFolder;
    CString m_strScriptName;
};

// Times a run. The outermost timer owns the one stopwatch and reports the
// running time when it ends; a nested one only marks its scope.
class CRRunTimer
{
public:
    CRRunTimer();
    ~CRRunTimer();
    CRRunTimer(const CRRunTimer&) = delete;
    CRRunTimer& operator=(const CRRunTimer&) = delete;

private:
    bool m_bOutermost;
};

// Negative zeros written by rounding ("-0.00", "-0.0") read as zeros.
void vNormaliseNumberText(CString& strText);

// The test script and the report file named on the command line.
void vSetTestFiles(const CString& strScriptName, const CString& strReportFile);
CString strGetTestScriptName();
CString strGetTestReportFile();

void vWriteLine(CFile& file, const CString& strText);
void vWriteElement(CFile& file, const CString& strElement, const CString& strText);
void vWriteIntElement(CFile& file, const CString& strElement, int nValue);
CString strConcat(const char* psz, const CString& strText);

CRTruss* pFindTrussAtPoint(CKapView* pView, const CGPoint& pt);
void vReadListValues(const CString& strListFile, CStringArray& arOut);
CROpening* pCreateOpeningFromText(CKapDoc* pDoc, const CString& strText);
double dGetRoofSurfaceAngleAt(CKapDoc* pDoc, const CGPoint& pt);
CString strStripBaseFolder(const CString& strPath, const CString& strBaseFolder);
