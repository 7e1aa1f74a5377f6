// Small services the application shell, the document, the main frame and
// several commands share: the reports that need the production system's
// approval, the kit identifier of the command line, multi-part texts,
// registry strings of the program's key, and collectors over object arrays.
#pragma once

#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

struct CRApprovedReport
{
    int m_nId = 0;  // the report's command id, also the id of its prompt text
    CString m_strName;
    bool m_bApproved = false;
};

class CRApprovedReportTable
{
public:
    enum { nReports = 5 };
    CRApprovedReportTable();
    // Names and approval again, in place.
    void vFill();
    bool bFindByName(const CString& strName, CRApprovedReport& report) const;
    bool bFindById(int nId, CRApprovedReport& report) const;
    // A report of the table that the production system has not approved.
    bool bIsUnapproved(const CString& strName) const;
    bool bIsUnapproved(int nId) const;
    const CRApprovedReport& GetAt(int i) const { return m_aReports[i]; }

private:
    static bool bIsUnapproved(const CRApprovedReport& report);
    CRApprovedReport m_aReports[nReports];
};

// The one table of the process, filled on first use.
CRApprovedReportTable& GetApprovedReports();
// No approval is ever recorded in this program.
bool bIsReportApproved(int nReportId);

// The spreadsheet grid does not scroll by the wheel itself: a get-message
// hook on the user-interface thread makes three line scrolls of every wheel
// turn over a grid. Installed at the end of start-up, removed at the end.
void vSetGridWheelHook(bool bInstall);
LRESULT GridWheelHookProc(int nCode, WPARAM wParam, LPARAM lParam);

// The first word "kitID=<id>" of the command line's word list: the id, and
// the word taken out of the list. True for a non-empty id.
bool bExtractKitId(CStringArray& arWords, CString& strKitId);
// Gives the active document the kit id; nothing happens without a document.
void vSetActiveDocKitId(const CString& strKitId);

// Part nPart (0 first) of a string-table text whose parts are separated by
// line feeds; empty when the string or the part is missing.
CString strLoadStringPart(UINT nID, int nPart);

// Values of the current user's key "Software\Qel\<sub-key>".
bool bWriteRegistryString(LPCTSTR lpszSubKey, LPCTSTR lpszName, LPCTSTR lpszValue);
CString strReadRegistryString(LPCTSTR lpszSubKey, LPCTSTR lpszName);

// The current layer of the active project window, 0 when there is none.
int nGetActiveFrameLayer();
// The project window that is active, none without one.
class CKapChildFrame;
CKapChildFrame* pGetActiveKapFrame();

// Asked before a project file is opened, pushed or made: 0 lets it go ahead.
int nProjectFileHook(LPCTSTR lpszPath, int nFirst, int nSecond, int nThird);

// The extent corner (smallest x and y, or largest x and y, at height 0)
// nearest to the reference in plan, over all objects that have an extent;
// the optional outputs get the extremes. False, outputs untouched, when no
// object has one.
bool bGetNearestExtentCorner(const CObArray& arObjects, const CGPoint& ptRef, CGPoint& ptNearest,
                             double& dDistance, double* pdMinX = nullptr, double* pdMinY = nullptr,
                             double* pdMaxX = nullptr, double* pdMaxY = nullptr);
// The common extent of the objects in x and y.
bool bGetObjectsExtent(const CObArray& arObjects, CGMinValue<double, CGPoint>& xMin,
                       CGMaxValue<double, CGPoint>& xMax, CGMinValue<double, CGPoint>& yMin,
                       CGMaxValue<double, CGPoint>& yMax);

void vSwapPnts(CGPoint& p1, CGPoint& p2);

// Appends to arLines the active document's dimension lines that are not in
// it yet and whose measure points all refer to objects of arObjects (a line
// without measure points too); the number appended.
int nCollectDimLinesOf(const CObArray& arObjects, CObArray& arLines);

// After a design run: warns once per design name about trusses whose
// rafter loads (member kinds 1 and 4) and bracing codes agree although the
// project's roof and ceiling loads differ. Off with "CheckRafterLoads" of
// section "Settings" other than 1, or when the project silenced the warning.
class CKapDoc;
void vCheckRafterLoads(CKapDoc* pDoc);
