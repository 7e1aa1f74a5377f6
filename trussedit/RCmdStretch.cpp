/*
 * Trims or lengthens the selected trusses, walls, braces and lines to a straight line given by a
 * point and an angle. vDo works as a small state machine: step 0 asks for the point, step 1 takes
 * it and asks for the angle, step 2 takes the angle, and step 3 takes the side to keep when the
 * line crosses something selected. Steps 2 and 3 lead into vApply, which settles the question of
 * marks before it stores an undo step and changes the model. ptLine and dLineAngle hold the line
 * and must be set before bFindLimit, dLengthToLine or vApply runs.
 */
#include "trussedit/RCmdStretch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "drawing/RLine.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "runtime/ClassNames.h"
#include "runtime/DrawHelpers.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

IMPLEMENT_DYNAMIC(CRCmdStretch, CRCommand)

double CRCmdStretch::dLineAngle = 0.0;

namespace kvstretch
{
constexpr UINT IDS_SPECIFY_POINT = 62224;
constexpr UINT IDS_SPECIFY_ANGLE = 62225;
constexpr UINT IDS_SPECIFY_SIDE = 62256;
constexpr UINT IDS_UNIQUE_MARKS = 62257;
constexpr short INPUT_FLAGS = 7;
constexpr UINT BUTTON_RELEASE = 2;
constexpr UINT ID_SELECTION_MENU = 288;
constexpr WORD TYPE_WALL = 2;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_BRACE = 11;
constexpr int COMMON_TIMBER_WIDTH = 9;
constexpr int ALL_STAGES = 2047;
constexpr double CROSSING_TOLERANCE = 0.1;
constexpr double LENGTH_TOLERANCE = 0.1;

// The two points the object is adjusted by; false for objects the command
// leaves alone.
bool bGetEnds(CRObject* pObject, CGPoint& a, CGPoint& b)
{
    if (pObject == nullptr)
        return false;
    const WORD nType = nGetObjectTypeID(pObject);
    if (auto* pLine = dynamic_cast<CRLine*>(pObject); pLine != nullptr && pLine->IsKindOf(RUNTIME_CLASS(CRLine)))
    {
        pLine->vGetPnts(a, b);
        return true;
    }
    if (nType == TYPE_WALL)
    {
        auto* pWall = static_cast<CRWall*>(pObject);
        a = pWall->GetEndPnt(0);
        b = pWall->GetEndPnt(1);
        return true;
    }
    // Placement point 0 goes to a and point 1 to b. The order counts, for dLengthToLine measures
    // from a.
    if (nType == TYPE_TRUSS || nType == TYPE_BRACE)
    {
        pObject->vGetPntAt(0, a);
        pObject->vGetPntAt(1, b);
        return true;
    }
    return false;
}

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The old mark's design input goes to the new mark, so the design program
// starts from it; its results stay behind, for they were worked out for the
// old length, and the truss reads the state that leaves it.
void vCopyDesignFile(CKapDoc* pDoc, CRTruss* pTruss, const CString& strOldFile, bool bHadFile)
{
    if (!bHadFile)
        return;
    // GetDesignFilePath is asked after the truss has taken its new mark, while strOldFile was read
    // before the move; asked at the same moment, both would be one path. FALSE lets CopyFile
    // replace a file that already stands at the target.
    CopyFile(strOldFile, pTruss->GetDesignFilePath(pDoc), FALSE);
    pTruss->vReadDesignState(pDoc);
}

// Trusses of one mark stretched to the same line keep one mark while
// their lengths agree.
bool bSameLength(double dLength, double dOther) { return std::fabs(dLength - dOther) <= LENGTH_TOLERANCE; }

// Moves one truss between marks in a fixed order: it leaves the old mark while m_strMark still
// names it, joins the new one, and only then takes the new text. Setting the mark first would make
// the release look under the wrong mark.
void vMoveIntoMark(CKapDoc* pDoc, CRTruss* pTruss, const CString& strMark)
{
    CObArray aOne;
    aOne.Add(pTruss);
    vReleaseFromMark(aOne, pTruss->m_strMark);
    vCollectIntoMark(pDoc, aOne, strMark);
    pTruss->vSetMark(strMark);
}
} // namespace kvstretch

CRCmdStretch::CRCmdStretch(UINT nID, UINT nPrevID, CRSelAr* pSelection) : pSel(pSelection), nPrevCmd(nPrevID)
{
    nCmdID = nID;
    vShowCommandText(nID, kvstretch::ID_SELECTION_MENU);
    nStep = 0;
    // Posting lets the constructor return before step 0 runs, so vDo is not entered while the
    // command is still being built.
    vPostToMain(ID_INPUT_COMPLETE);
}

CRCmdStretch::~CRCmdStretch() { delete pSel; }

void CRCmdStretch::vDo()
{
    using namespace kvstretch;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(IDS_SPECIFY_POINT, INPUT_FLAGS);
        nStep = 1;
        return;
    case 1:
        ptLine = ptTakePoint();
        pActive->lastPoint.vSet(ptLine);
        vStartRubberBand(ptLine);
        vGiveStep(new CRInpClick(IDS_SPECIFY_ANGLE, INPUT_FLAGS, dLineAngle));
        nStep = 2;
        return;
    case 2:
    {
        auto* pClick = dynamic_cast<CRInpClick*>(pCurrentStep());
        if (pClick == nullptr)
            return;
        double dAngle = 0.0;
        // A click gives the direction from ptLine to the snapped point; otherwise the typed number
        // counts. With neither, the method returns with nStep still 2, so the prompt stays and the
        // user can try again.
        if (pClick->bTakeClick())
        {
            CGPoint ptClick = pClick->ptCur;
            CGPoint ptSnapped;
            if (pActive->pointBuffer.nSnapPnt(ptClick, ptSnapped))
                ptClick = ptSnapped;
            dAngle = dStepDirection(ptLine, ptClick);
            pActive->lastPoint.vSet(ptClick);
        }
        else if (!bReadTypedNumber(pClick, dAngle))
            return;
        dLineAngle = dAngle;
        vStopRubberBand();
        if (bFindLimit())
        {
            vGiveStep(new CRInpPoint(IDS_SPECIFY_SIDE, BUTTON_RELEASE));
            vShowLimit(true);
            nStep = 3;
            return;
        }
        // No selected object is crossed, so there are no two parts to choose between and side 1 is
        // used without asking.
        vApply(1);
        return;
    }
    case 3:
    {
        CRInput* pStep = pCurrentStep();
        if (pStep == nullptr)
            return;
        const int nSide = bIsLeftOfLine(ptLine, dLineAngle, pStep->ptCur) ? 1 : 0;
        vShowLimit(false);
        vApply(nSide);
        return;
    }
    default:
        return;
    }
}

// Turns each crossing point back about ptLine so that the line lies level, and then the smallest
// and largest x are the outermost crossings. Turning those two forward again gives the segment in
// world coordinates.
bool CRCmdStretch::bFindLimit()
{
    double dMin = DBL_MAX;
    double dMax = -DBL_MAX;
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize(); ++i)
    {
        CGPoint a, b, ptCross;
        if (!kvstretch::bGetEnds(pSel->pGetObject(i), a, b))
            continue;
        if (iIntersectDirsPnt(ptLine, dLineAngle, a, dStepDirection(a, b), ptCross) == 0)
            continue;
        // The intersection is worked out for endless lines, so a crossing counts only when it lies
        // within 0.1 of the object itself between its ends.
        if (dDistPntSegment(ptCross, a, b) > kvstretch::CROSSING_TOLERANCE)
            continue;
        CGPoint ptTurned;
        // With ptLine at (0, 0) and an angle of 90, crossings at (0, 100) and (0, 500) turn to x =
        // 100 and x = 500. A timber width of 45 then widens the range to 77.5 and 522.5.
        vRotateCGPoint(ptLine, ptCross, -dLineAngle, ptTurned);
        dMin = std::min(dMin, ptTurned.x);
        dMax = std::max(dMax, ptTurned.x);
    }
    // dMin and dMax start at the far ends of the double range the wrong way round, so they are
    // still reversed when no crossing was found, also for an empty selection.
    if (dMin > dMax)
        return false;
    CKapDoc* pDoc = pGetActiveDoc();
    const double d = pDoc != nullptr ? pDoc->dGetCommonReal(kvstretch::COMMON_TIMBER_WIDTH) / 2.0 : 0.0;
    CGPoint a, b;
    vRotateCGPoint(ptLine, CGPoint(dMin - d, ptLine.y, 0.0), dLineAngle, a);
    vRotateCGPoint(ptLine, CGPoint(dMax + d, ptLine.y, 0.0), dLineAngle, b);
    limit = CGLine(a, b);
    return true;
}

void CRCmdStretch::vDrawLimit(CDC* pDC)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    const POINT a = pActive->transform.ptToDevice(limit.GetPnt(0));
    const POINT b = pActive->transform.ptToDevice(limit.GetPnt(1));
    pDC->MoveTo(a.x, a.y);
    pDC->LineTo(b.x, b.y);
    const bool bOriginLeft = bIsLeftOfLine(ptLine, dLineAngle, CGPoint(0.0, 0.0, 0.0));
    vDrawArrow(pDC, pActive->transform, limit.GetMidPnt(), bOriginLeft ? dLineAngle + 90.0 : dLineAngle - 90.0);
    // The old pen must be back in the device context before the local pen is destroyed, since a
    // GDI object may not be deleted while it is selected.
    pDC->SelectObject(pOld);
}

// Draws nothing itself: it sets the flag that vDraw tests in step 3 and asks for a repaint, which
// brings the segment or takes it away.
void CRCmdStretch::vShowLimit(bool bShow)
{
    bLimitShown = bShow;
    if (CKapView* pActive = pGetActiveKapView())
        pActive->Invalidate();
}

double CRCmdStretch::dLengthToLine(CRTruss* pTruss) const
{
    CGPoint a, b, ptCross;
    // A truss parallel to the line has no crossing and reports 0, so two such trusses compare as
    // equally long in bMarksNeedAsking.
    if (!kvstretch::bGetEnds(pTruss, a, b) || iIntersectDirsPnt(ptLine, dLineAngle, a, dStepDirection(a, b), ptCross) == 0)
        return 0.0;
    return a.dDist(ptCross);
}

bool CRCmdStretch::bMarksNeedAsking(const CObArray& aTrusses)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aSelected, aAll;
        vGetTrussesByMark(aTrusses, aMarks[m], aSelected);
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aAll);
        // Some trusses of this mark are not selected and would keep their length while the
        // selected ones change, so one mark would stand for two shapes.
        if (aSelected.GetSize() != aAll.GetSize())
            return true;
        if (aAll.GetSize() < 2)
            continue;
        // The whole mark is selected, so it can stay as it is if its trusses end up equal. Lengths
        // of 4000.00 and 4000.05 pass as equal, 4000 and 4200 lead to the question.
        const double dFirst = dLengthToLine(static_cast<CRTruss*>(aSelected[0]));
        for (INT_PTR i = 1; i < aSelected.GetSize(); ++i)
            if (!kvstretch::bSameLength(dLengthToLine(static_cast<CRTruss*>(aSelected[i])), dFirst))
                return true;
    }
    return false;
}

bool CRCmdStretch::bAskUniqueMarks(const CObArray& aTrusses, bool& bNewMarks)
{
    bNewMarks = false;
    if (!bMarksNeedAsking(aTrusses))
        return true;
    const int nAnswer = AfxMessageBox(kvstretch::strLoad(kvstretch::IDS_UNIQUE_MARKS), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDCANCEL)
        return false;
    // Both Yes and No let the command go on with true; they differ in bNewMarks alone. Cancel
    // returns false with bNewMarks left at false.
    bNewMarks = nAnswer == IDYES;
    return true;
}

void CRCmdStretch::vApply(int nSide)
{
    using namespace kvstretch;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    CWaitCursor wait;
    CObArray aTrusses, aOthers, aAll;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
    {
        CRObject* pObject = pSel->pGetObject(i);
        if (pObject == nullptr)
            continue;
        aAll.Add(pObject);
        const WORD nType = nGetObjectTypeID(pObject);
        if (nType == TYPE_TRUSS && dynamic_cast<CRTruss*>(pObject) != nullptr)
            aTrusses.Add(pObject);
        else if (nType == TYPE_WALL || nType == TYPE_BRACE || pObject->IsKindOf(RUNTIME_CLASS(CRLine)))
            aOthers.Add(pObject);
    }
    bool bNewMarks = false;
    // The question comes before the undo step and the first change, so a Cancel leaves the model
    // untouched and the command asks for a new line with the same selection.
    if (!bAskUniqueMarks(aTrusses, bNewMarks))
    {
        nStep = 0;
        vDo();
        return;
    }
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vUpdateFloorOpenings(aAll);
    for (INT_PTR i = 0; i < aOthers.GetSize(); ++i)
        static_cast<CRObject*>(aOthers[i])->vTrimToLine(ptLine, dLineAngle, nSide);
    vTrimTrusses(aTrusses, bNewMarks, nSide);
    pDoc->vUpdateModel(ALL_STAGES);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
    vEndAndResumeSelection(nPrevCmd);
}

void CRCmdStretch::vTrimTrusses(const CObArray& aTrusses, bool bNewMarks, int nSide)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aGroup;
        vGetTrussesByMark(aTrusses, aMarks[m], aGroup);
        if (aGroup.GetSize() == 0)
            continue;
        auto* pFirst = static_cast<CRTruss*>(aGroup[0]);
        // The file is looked up before the group's trusses start to leave the mark, since their
        // path to the design file changes with it.
        const bool bHadFile = pFirst->bDesignFileExists(pDoc);
        const CString strNew = bNewMarks && pFormats != nullptr ? pFormats->GetNextMark(pFirst->nGetTypeIndex(pDoc)) : CString();
        double dFirstLength = 0.0;
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        {
            auto* pTruss = static_cast<CRTruss*>(aGroup[i]);
            pTruss->vTrimToLine(ptLine, dLineAngle, nSide);
            // vRemark compares lengths after the trim, so the truss must have been cut to the line
            // first. Without new marks the trusses are trimmed and keep the mark they had.
            if (bNewMarks && pFormats != nullptr)
                vRemark(pTruss, i == 0, strNew, dFirstLength, bHadFile);
        }
    }
}

// The first truss of a group takes strNew and leaves its length in dFirstLength for the ones that
// follow. For trimmed lengths 4000, 4000 and 4500 the second joins strNew without another file
// copy, while the third asks for a further mark and gets its own copy of the old design file.
void CRCmdStretch::vRemark(CRTruss* pTruss, bool bFirst, const CString& strNew, double& dFirstLength, bool bHadFile)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const CString strOld = pTruss->GetDesignFilePath(pDoc);
    const double dLength = pTruss->pGetPnt(0)->dDist(*pTruss->pGetPnt(1));
    if (bFirst)
    {
        dFirstLength = dLength;
        kvstretch::vMoveIntoMark(pDoc, pTruss, strNew);
        kvstretch::vCopyDesignFile(pDoc, pTruss, strOld, bHadFile);
    }
    else if (kvstretch::bSameLength(dLength, dFirstLength))
        kvstretch::vMoveIntoMark(pDoc, pTruss, strNew);
    else
    {
        kvstretch::vMoveIntoMark(pDoc, pTruss, pDoc->pGetFormats()->GetNextMark(pTruss->nGetTypeIndex(pDoc)));
        kvstretch::vCopyDesignFile(pDoc, pTruss, strOld, bHadFile);
    }
}

void CRCmdStretch::vOnEscape()
{
    if (nStep == 3 && bLimitShown)
        vShowLimit(false);
    CRCommand::vOnEscape();
}

void CRCmdStretch::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    vDrawMarked(pSel, pDC, pContext);
    if (nStep == 3 && bLimitShown)
        vDrawLimit(pDC);
}

void CRCmdStretch::vTerminate()
{
    delete pSel;
    // Clearing the pointer keeps the destructor from deleting the selection a second time.
    pSel = nullptr;
    vStopRubberBand();
    vRedrawDocViews();
}

bool CRCmdStretch::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

bool CRCmdStretch::bOfferObjectMenu(CRObject* pObject) { return pSel == nullptr || !bContains(*pSel, pObject); }
