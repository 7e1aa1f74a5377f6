// The links from lower subsystems up to the classes that answer them (the
// object base asks for wall and truss outlines, the object arrays for the
// place of an opening, the colour records for the display colours, the
// shared INI library for a message box, and so on). The program installs
// them once, first thing at start-up, so that nothing depends on who asked
// first.
#include "app/KapAppHooks.h"

#include "app/KapDoc.h"
#include "app/KapDocDraw.h"
#include "app/KapDocObjects.h"
#include "app/ViewerPackage.h"
#include "bracing/RBrace.h"
#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "bracing/RBraceSettings.h"
#include "dialogs/REditLineTypesDlg.h"
#include "dialogs/RQuoteTracker.h"
#include "dialogs/RViewerSettingsDlg.h"
#include "drawing/RGroupmark.h"
#include "drawing/RMLine.h"
#include "drawing/RPolygon.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/RPrintColor.h"
#include "runtime/TypeSelect.h"
#include "runtime/WindowHelpers.h"
#include "script/ImportedObject.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/ROuterSupport.h"
#include "walls/RWall.h"
#include "walls/WallSupports.h"

#include <cstdio>

namespace kvapphooks
{
// A wall gives the four corners of its whole outline, a truss its plan
// outline; other objects have none.
void vObjectOutline(CRObject* pObject, CGPointArray& aOutline)
{
    if (pObject == nullptr)
        return;
    if (pObject->nIsType(2))
        if (auto* pWall = dynamic_cast<CRWall*>(pObject))
        {
            CGPoint aCorners[4];
            pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
            for (const CGPoint& p : aCorners)
                aOutline.Add(p);
            return;
        }
    if (pObject->nIsType(4))
        if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
        {
            CGPoint aPoints[6];
            int nCount = 0;
            pTruss->vGetPlanOutline(aPoints, &nCount);
            for (int i = 0; i < nCount && i < 6; ++i)
                aOutline.Add(aPoints[i]);
        }
}

// The smallest station along the line of the points of the opening's outline.
double dOpeningStation(const CGLine& line, CRObject* pObject)
{
    auto* pOpening = dynamic_cast<CROpening*>(pObject);
    if (pOpening == nullptr)
        return 0.0;
    CGPointArray aOutline;
    pOpening->vGetOutline(aOutline);
    double dMin = 0.0;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const double d = line.dGetStation(aOutline[i]);
        if (i == 0 || d < dMin)
            dMin = d;
    }
    return dMin;
}

bool bIsPlywoodBraceObject(CRObject* pObject)
{
    auto* pBrace = dynamic_cast<CRBrace*>(pObject);
    return pBrace != nullptr && pBrace->bIsPlywood();
}

void vTrussSupportPnts(CKapDoc* pDoc, CRTruss* pTruss, CGPointArray& aResult)
{
    pTruss->vGetSupportPnts(pDoc, nullptr, aResult);
}

const CRWallType* pWallTypeOf(CRObject* pObject)
{
    auto* pWall = dynamic_cast<CRWall*>(pObject);
    return pWall != nullptr ? pWall->pGetType() : nullptr;
}

bool bIsMetalWebJoist(CRObject* pObject)
{
    auto* pTruss = dynamic_cast<CRTruss*>(pObject);
    return pTruss != nullptr && pTruss->m_Type.m_nFamily == 8;
}

// The colour the screen shows for the index, unshaded.
COLORREF crDisplayColor(int nIndex) { return crGetShadedColor(short(nIndex), false, -1); }

// Where the pointer was last seen in the active plan view, so that a
// command chosen from the object menu acts where the menu was opened;
// nothing to point at without a main window or a plan view.
bool bPolygonCursor(CGPoint& ptResult)
{
    CKapView* pView = pGetActiveKapView();
    if (AfxGetMainWnd() == nullptr || pView == nullptr)
        return false;
    if (!pView->bGetLastPointer(ptResult))
        bCursorInView(ptResult);
    return true;
}

// A changed wall type changes what the trusses on its walls stand on.
void vRefreshSupportsOn(CRObject* pObject)
{
    if (auto* pWall = dynamic_cast<CRWall*>(pObject))
        pWall->vInvalidateTrussesOnWall();
}

void vWriteLinkedDesignFiles(CKapDoc* pDoc, CRTruss* pTruss, int nOption1, int nOption2, int nOption3)
{
    pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, nOption1, UINT(nOption2), nOption3);
}

// The INI library's messages come from whichever thread reads or writes;
// only the thread that runs the windows can show a box, the others leave
// the text on standard error as the library does without a program.
DWORD g_nWindowThread = 0;

int nKapDXFBox(LPCTSTR lpszText, UINT nType)
{
    if (GetCurrentThreadId() != g_nWindowThread)
    {
        fprintf(stderr, "KapDXF: %s\n", KvToUtf8(lpszText).c_str());
        return IDOK;
    }
    return AfxMessageBox(lpszText, nType);
}

// The other program of the family by its main window's class, else every
// top-level window.
void vPostToFamilyWindow(LPCTSTR lpszWindowClass, LPCTSTR lpszRegisteredMessage, WPARAM wParam, LPARAM lParam)
{
    const UINT nMessage = RegisterWindowMessage(lpszRegisteredMessage);
    HWND hWnd = FindWindow(lpszWindowClass, nullptr);
    PostMessage(hWnd != nullptr ? hWnd : HWND_BROADCAST, nMessage, wParam, lParam);
}
} // namespace kvapphooks

void vInstallProgramHooks()
{
    using namespace kvapphooks;
    vSetObjectOutlineHook(&vObjectOutline);
    vSetOpeningStationHook(&dOpeningStation);
    vSetRemoveInvalidDimLinesHook(&vRemoveInvalidMLines);
    vSetPlywoodBraceTest(&bIsPlywoodBraceObject);
    vSetTrussSupportPntsHook(&vTrussSupportPnts);
    vSetWallTypeOfHook(&pWallTypeOf);
    vSetMemberViewMaskHook(&bGetMemberViewMask);
    vSetMetalWebJoistHook(&bIsMetalWebJoist);
    vSetMoveImportedGroupHook(&bRecordGroupMove);
    vSetDisplayColorHook(&crDisplayColor);
    vSetPolygonCursorHook(&bPolygonCursor);
    vSetRefreshWallSupportsHook(&vRefreshSupportsOn);
    vSetViewerPackageFactsProvider(&vGetViewerPackageFacts);
    vSetLinkedDesignFileWriter(&vWriteLinkedDesignFiles);
    g_nWindowThread = GetCurrentThreadId();
    vSetKapDXFMessageBox(&nKapDXFBox);
    vSetKapDXFWindowPoster(&vPostToFamilyWindow);
    vAddLineStyleRefSource(&vAddBraceLineStyleRefs);
}
