/*
 * Rotates or scales selected objects about a point. The commands are small state machines: nStep
 * says which input is awaited, and vDo is entered again when it completes. CRCmdRotate owns a
 * selection and stores its undo step on construction; the scaling commands hold the objects
 * themselves and store undo in vScale, once the factor is known. Plain scaling gets its factor
 * from a dialog through the static dLastFactor, while the derived command measures a distance on
 * screen, reads a wanted one and scales by their quotient.
 */
#include "commands/RCmdRotate.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "drawing/RScaling.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/NumberText.h"
#include "script/ImportedObject.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdRotate, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdScaleObject, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdScaleObjectFromDist, CRCmdScaleObject)

double CRCmdRotate::dLastAngle = 0.0;
double CRCmdScaleObject::dLastFactor = 1.0;

namespace cmdrotate
{
constexpr UINT ID_PROMPT_POINT = 62224;
constexpr UINT ID_PROMPT_ANGLE = 62225;
constexpr UINT ID_PROMPT_ORIGIN = 64926;
constexpr UINT ID_PROMPT_MEASURE = 62320;
constexpr UINT ID_PROMPT_DROP = 62321;
constexpr UINT ID_PROMPT_DISTANCE = 62227;
constexpr short KIND_LENGTH = 7;
constexpr int ALL_STAGES = 2047;
constexpr UINT ID_SELECTION_MENU = 288;
constexpr int MARK_SIZE = 10;



void vInvalidateActiveView()
{
    if (CKapView* pView = pGetActiveKapView())
        pView->Invalidate();
}
} // namespace cmdrotate

bool bReadTypedNumber(CRInpNum* pStep, double& dValue)
{
    if (pStep == nullptr)
        return false;
    const CString strEntry = CRInput::csGetInputText();
    // strtod finds no number in an empty text or a lone minus, so both are settled through the
    // step's default before parsing.
    if (strEntry.IsEmpty() || strEntry == "-")
        return pStep->bGetDefault(dValue);
    char* pEnd = nullptr;
    const char* pText = strEntry;
    const double d = std::strtod(pText, &pEnd);
    if (pEnd == pText)
        return false;
    // Trailing blanks are allowed, other trailing text is not: "12.5 " gives 12.5 and "12.5x" is
    // refused. An overflow such as "1e999" turns infinite and is refused too. On these refusals
    // dValue keeps its old value.
    while (*pEnd == ' ')
        ++pEnd;
    if (*pEnd != '\0' || !std::isfinite(d))
        return false;
    dValue = d;
    return true;
}

// --- CRCmdRotate --------------------------------------------------------

CRCmdRotate::CRCmdRotate(UINT nID, UINT nPrevID, CRSelAr* pSelection)
{
    nPrevCmd = nPrevID;
    nCmdID = nID;
    pSel = pSelection;
    vShowCommandText(nID, cmdrotate::ID_SELECTION_MENU);
    // Stored before any input is asked for, so the last step of vDo can change the objects without
    // storing one itself.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vStoreUndoStep(nID);
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

CRCmdRotate::~CRCmdRotate() { delete pSel; }

void CRCmdRotate::vDo()
{
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpPnt(cmdrotate::ID_PROMPT_POINT, cmdrotate::KIND_LENGTH));
        nStep = 1;
        return;
    case 1:
        if (pStep == nullptr)
            return;
        ptCentre = *pStep->pGetPoint();
        vStartRubberBand(ptCentre);
        vGiveStep(new CRInpClick(cmdrotate::ID_PROMPT_ANGLE, cmdrotate::KIND_LENGTH, dLastAngle));
        nStep = 2;
        return;
    case 2:
    {
        auto* pClick = dynamic_cast<CRInpClick*>(pStep);
        if (pClick == nullptr)
            return;
        double dAngle = 0.0;
        // The angle comes from a click or from the keyboard. A click that snaps is moved onto the
        // snap point first, so the direction from the centre runs through that point and not just
        // near it. Typed text that is no number leaves the command waiting in step 2.
        if (pClick->bTakeClick())
        {
            CGPoint ptClick = pClick->ptCur;
            CGPoint ptSnapped;
            if (CKapView* pView = pGetActiveKapView(); pView != nullptr && pView->pointBuffer.nSnapPnt(ptClick, ptSnapped))
                ptClick = ptSnapped;
            dAngle = dStepDirection(ptCentre, ptClick);
        }
        else if (!bReadTypedNumber(pClick, dAngle))
            return;
        dLastAngle = dAngle;
        vStopRubberBand();
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc != nullptr && pSel != nullptr)
        {
            CWaitCursor wait;
            vUpdateFloorOpeningsOf(pSel);
            pSel->vRotate(ptCentre, dAngle);
            vAfterSelectionEdit(pSel, cmdrotate::ALL_STAGES);
        }
        vEndAndResumeSelection(nPrevCmd);
        return;
    }
    default:
        return;
    }
}

void CRCmdRotate::vOnExecute() { vDo(); }

void CRCmdRotate::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    vDrawMarked(pSel, pDC, pContext);
    CRCommand::vDraw(pDC, pContext);
}

void CRCmdRotate::vTerminate() { vEndSelectionCommand(*this, pSel); }

bool CRCmdRotate::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

bool CRCmdRotate::bOfferObjectMenu(CRObject* pObject) { return pSel == nullptr || iFindInArray(*pSel, pObject) < 0; }

bool CRCmdRotate::bAllowUndo() { return false; }

// --- CRCmdScaleObject ---------------------------------------------------

CRCmdScaleObject::CRCmdScaleObject(UINT nID, CRSelAr* pSelection)
{
    nCmdID = nID;
    vGetSelectionObjects(pSelection, aObjs);
    vShowCommandText(nID, cmdrotate::ID_SELECTION_MENU);
    if (aObjs.GetSize() == 0)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    nStep = 0;
    // Both scale commands start by asking for the origin.
    CRCmdScaleObject::vDo();
}

void CRCmdScaleObject::vScale(const CGPoint& ptOriginIn, double dFactor)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // One undo step covers all the objects, so it is stored ahead of the loop. A factor of 2 about
    // (1,1) then takes a point at (3,1) to (5,1).
    pDoc->vStoreUndoStep(nCmdID);
    const CRScaling scaling(ptOriginIn, dFactor);
    for (INT_PTR i = 0; i < aObjs.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjs[i]))
        {
            pObject->vTransform(scaling);
            // An imported drawing converted again scales its file's new
            // group as the user scaled the old one.
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(pObject))
                if (CImportedObject* pDrawing = pFindImportedObject(pDoc, pGroup))
                    pDrawing->vAddScaling(pGroup->m_strName, scaling);
        }
    pDoc->vUpdateView();
    cmdrotate::vInvalidateActiveView();
}

void CRCmdScaleObject::vDo()
{
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpPnt(cmdrotate::ID_PROMPT_ORIGIN, cmdrotate::KIND_LENGTH));
        nStep = 1;
        return;
    case 1:
    {
        if (pStep == nullptr)
            return;
        const CGPoint ptOriginAt = *pStep->pGetPoint();
        if (CKapView* pView = pGetActiveKapView())
            pView->lastPoint.vSet(ptOriginAt);
        CRScaleCmdDlg dlg(strGetCommandText(nCmdID, 0, cmdrotate::ID_SELECTION_MENU), AfxGetMainWnd());
        // dLastFactor carries the dialog's result: its OnOK writes the field there before closing,
        // while a cancelled dialog leaves the old factor and scales nothing. The command ends
        // either way.
        if (dlg.DoModal() == IDOK)
            vScale(ptOriginAt, dLastFactor);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    default:
        return;
    }
}

void CRCmdScaleObject::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    if (pContext != nullptr)
        for (INT_PTR i = 0; i < aObjs.GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CRObject*>(aObjs[i]))
                pObject->vDraw(pDC, pContext, 1, 0);
    CRCommand::vDraw(pDC, pContext);
}

bool CRCmdScaleObject::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

// --- CRCmdScaleObjectFromDist -------------------------------------------

CRCmdScaleObjectFromDist::CRCmdScaleObjectFromDist(UINT nID, CRSelAr* pSelection) : CRCmdScaleObject(nID, pSelection)
{
    // The base constructor has already asked for the origin when there are objects to scale, so
    // nStep must be left as it is; just the measuring state is set here.
    bButtonDown = 0;
    dTarget = 0.0;
    dMeasured = 0.0;
}

void CRCmdScaleObjectFromDist::vDrawMeasureMark(const CGPoint& pt)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    CREraseDC dc(FALSE);
    // The mark is sized in device units, 10 to each side of the point, so its size does not follow
    // the zoom.
    const POINT p = pView->ptToDevice(pt);
    const int r = cmdrotate::MARK_SIZE;
    // The hollow brush keeps Ellipse to its outline; a filled circle would also draw over the area
    // inside.
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
    if (pOldBrush != nullptr)
        dc.SelectObject(pOldBrush->GetSafeHandle());
    dc.MoveTo(p.x - r, p.y);
    dc.LineTo(p.x + r, p.y);
    dc.MoveTo(p.x, p.y - r);
    dc.LineTo(p.x, p.y + r);
}

void CRCmdScaleObjectFromDist::vDo()
{
    CRInput* pStep = pCurrentStep();
    switch (nStep)
    {
    case 0:
        CRCmdScaleObject::vDo();
        return;
    case 1:
        if (pStep == nullptr)
            return;
        ptOrigin = *pStep->pGetPoint();
        if (CKapView* pView = pGetActiveKapView())
            pView->lastPoint.vSet(ptOrigin);
        vGiveStep(new CRInpSel(cmdrotate::ID_PROMPT_MEASURE));
        nStep = 2;
        return;
    case 2:
    {
        auto* pSelStep = dynamic_cast<CRInpSel*>(pStep);
        if (pSelStep == nullptr)
            return;
        bButtonDown = pSelStep->bPressed;
        ptMeasEnd = pSelStep->ptCur;
        // One CRInpSel reports the press and the release in turn. Step 2 waits for the press and
        // ignores a call without it, and step 3 takes the following call as the end point.
        if (!bButtonDown)
            return;
        ptMeasStart = ptMeasEnd;
        vStartRubberBand(ptMeasStart);
        vDrawMeasureMark(ptMeasStart);
        if (CRToolEntry* pBar = pGetToolEntry())
        {
            CString strPrompt;
            strPrompt.LoadString(cmdrotate::ID_PROMPT_DROP);
            // The same input step stays current for the drag, so the new prompt is written to the
            // bar directly and no step is given.
            pBar->vSetPrompt(strPrompt);
        }
        nStep = 3;
        return;
    }
    case 3:
    {
        auto* pSelStep = dynamic_cast<CRInpSel*>(pStep);
        if (pSelStep == nullptr)
            return;
        ptMeasEnd = pSelStep->ptCur;
        vStopRubberBand();
        // Start and end in the same place leave dMeasured at 0, and step 4 then ends without
        // scaling.
        if (ptMeasEnd.x != ptMeasStart.x || ptMeasEnd.y != ptMeasStart.y || ptMeasEnd.z != ptMeasStart.z)
        {
            dMeasured = ptMeasStart.dDist(ptMeasEnd);
            // The rubber band is gone by now, so the measured line is drawn once more to stay
            // visible while the distance is typed.
            const CGPoint aSegment[2] = {ptMeasStart, ptMeasEnd};
            vDrawXorLines(aSegment, 2, false);
            vDrawMeasureMark(ptMeasEnd);
        }
        nStep = 4;
        vGiveStep(new CRInpFloat(cmdrotate::ID_PROMPT_DISTANCE, cmdrotate::KIND_LENGTH, dMeasured, 1));
        return;
    }
    case 4:
    {
        auto* pNum = dynamic_cast<CRInpNum*>(pStep);
        double dValue = 0.0;
        if (!bReadTypedNumber(pNum, dValue))
            return;
        dTarget = dValue;
        // A measured 2.5 and a typed 5 give the factor 2; the measured length is also the default,
        // and accepting it gives 1. A value of zero or less on either side gives no usable factor
        // and skips the scaling.
        if (dTarget > 0.0 && dMeasured > 0.0)
            vScale(ptOrigin, dTarget / dMeasured);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    default:
        return;
    }
}

void CRCmdScaleObjectFromDist::vOnExecute() { vDo(); }

void CRCmdScaleObjectFromDist::vTerminate()
{
    vStopRubberBand();
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetText("");
}

// --- CRScaleCmdDlg ------------------------------------------------------

BEGIN_MESSAGE_MAP(CRScaleCmdDlg, CRDialog)
    ON_EN_CHANGE(CRScaleCmdDlg::IDC_FACTOR, OnChangeFactor)
    ON_EN_CHANGE(CRScaleCmdDlg::IDC_SCALE, OnChangeScale)
END_MESSAGE_MAP()

CRScaleCmdDlg::CRScaleCmdDlg(const CString& strTitle, CWnd* pParent) : CRDialog(IDD, pParent), m_strTitle(strTitle) {}

CString CRScaleCmdDlg::strFormat(double dValue)
{
    if (std::fabs(dValue) < 1e-7)
        return "0";
    CString strText;
    vFormatDouble(dValue, strText, 4, 0);
    return strText;
}

BOOL CRScaleCmdDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_FACTOR, strFormat(CRCmdScaleObject::dLastFactor));
    // Called directly, because the change handlers act for the field with the focus and the factor
    // was set by code.
    vRecompute(IDC_FACTOR, IDC_SCALE);
    return TRUE;
}

void CRScaleCmdDlg::vRecompute(int nSource, int nTarget)
{
    CString strSource;
    GetDlgItemText(nSource, strSource);
    strSource.Trim();
    CString strTarget;
    const double dValue = std::atof(strSource);
    // The reciprocal needs a divisor that is not close to zero. "4" gives "0.25"; an empty field,
    // "0" or plain letters, which atof reads as 0, clear the other field and disable OK.
    if (!strSource.IsEmpty() && std::fabs(dValue) >= 1e-5)
        strTarget = strFormat(1.0 / dValue);
    SetDlgItemText(nTarget, strTarget);
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(strTarget.IsEmpty() ? FALSE : TRUE);
}

void CRScaleCmdDlg::OnChangeFactor()
{
    // Only the field being typed in drives the other one; setting the other
    // one's text must not come back.
    if (GetFocus() == GetDlgItem(IDC_FACTOR))
        vRecompute(IDC_FACTOR, IDC_SCALE);
}

void CRScaleCmdDlg::OnChangeScale()
{
    if (GetFocus() == GetDlgItem(IDC_SCALE))
        vRecompute(IDC_SCALE, IDC_FACTOR);
}

void CRScaleCmdDlg::OnOK()
{
    // The factor field alone is read, also when the user typed the scale: a scale of 3 shows
    // "0.3333" as the factor, and 0.3333 is what gets stored. This has to happen before the base
    // class closes the dialog.
    CString strFactor;
    GetDlgItemText(IDC_FACTOR, strFactor);
    strFactor.Trim();
    if (!strFactor.IsEmpty())
        CRCmdScaleObject::dLastFactor = std::atof(strFactor);
    CRDialog::OnOK();
}
