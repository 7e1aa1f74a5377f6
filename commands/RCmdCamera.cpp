/*
 * Lets the user drag a window over the drawing and prints that region or exports it as DXF. vDo
 * runs for the press and again for the release: the press anchors the rubber band, the release
 * calls vOutput, which shows CRCameraDlg and acts on its settings. The command then starts over at
 * step 0 and stays active until Escape ends it. The dialog proposes orientation and scale from the
 * region and remembers the kind of output in the ini file.
 */
#include "commands/RCmdCamera.h"

#include <algorithm>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PathHelpers.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdCamera, CRCommand)

namespace kvcmdcamera
{
constexpr UINT ID_PARTIAL_IMAGE = 32942;
constexpr UINT ID_PROMPT = 64152;
constexpr UINT ID_PRINT_SETUP = 57606;
constexpr int DXF_VERSION = 1;
constexpr const char* pszSection = "Printer";
constexpr const char* pszKey = "CameraOutput";
constexpr const char* pszFilter = "DXF-filer (*.dxf)||";

// The top is the larger y, as in the drawing. The corners (10, 5) and (2, 8) give left 2, top 8,
// right 10 and bottom 5, so width and height are never negative in the dialog.
CGRect rcNormalised(const CGPoint& a, const CGPoint& b)
{
    return CGRect(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
}
} // namespace kvcmdcamera

// --- CRCameraDlg --------------------------------------------------------

BEGIN_MESSAGE_MAP(CRCameraDlg, CRDialog)
    ON_BN_CLICKED(IDC_PORTRAIT, OnOrientation)
    ON_BN_CLICKED(IDC_LANDSCAPE, OnOrientation)
    ON_BN_CLICKED(IDC_PRINT, OnOutputKind)
    ON_BN_CLICKED(IDC_DXF, OnOutputKind)
    ON_BN_CLICKED(IDC_PRINT_SETUP, OnPrintSetup)
END_MESSAGE_MAP()

CRCameraDlg::CRCameraDlg(const CGRect& rcWindow, CWnd* pParentWnd) : CRDialog(IDD, pParentWnd), m_rcWindow(rcWindow)
{
}

// Without an active view the present scale is kept.
int CRCameraDlg::nScaleFor(int nOrientation) const
{
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr ? pView->nScaleForPaper(m_rcWindow, nOrientation == ORIENT_LANDSCAPE) : m_nScale;
}

BOOL CRCameraDlg::OnInitDialog()
{
    using namespace kvcmdcamera;
    // A region wider than high starts in landscape; a square one keeps the default. This and the
    // scale must be set before the base class call, which transfers both members to the controls.
    if (m_rcWindow.right - m_rcWindow.left > m_rcWindow.top - m_rcWindow.bottom)
        m_nOrientation = ORIENT_LANDSCAPE;
    m_nScale = nScaleFor(m_nOrientation);
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandMenuText(ID_PARTIAL_IMAGE, 0));
    m_bDxf = iGetProfileInt(pszSection, pszKey, 0, CKapApp::strGetIniPath(TRUE));
    CheckRadioButton(IDC_PRINT, IDC_DXF, m_bDxf == 1 ? IDC_DXF : IDC_PRINT);
    vEnableForOutput(m_bDxf == 1);
    return TRUE;
}

void CRCameraDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    // DDX_Radio numbers the buttons of the group from 0, so the orientation constants must follow
    // the order of the buttons.
    DDX_Radio(pDX, IDC_PORTRAIT, m_nOrientation);
    DDX_Text(pDX, IDC_SCALE, m_nScale);
}

// Paper, scale and printer have no bearing on a DXF export, which takes only the region.
void CRCameraDlg::vEnableForOutput(bool bDxf)
{
    for (int nId : {IDC_PORTRAIT, IDC_LANDSCAPE, IDC_PRINT_SETUP, IDC_SCALE})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(!bDxf);
}

void CRCameraDlg::OnOrientation()
{
    // The new orientation has to be read before the scale is worked out from it. A scale typed by
    // hand is replaced.
    UpdateData(TRUE);
    m_nScale = nScaleFor(m_nOrientation);
    UpdateData(FALSE);
}

void CRCameraDlg::OnOutputKind() { vEnableForOutput(IsDlgButtonChecked(IDC_DXF) != 0); }

// The program's print setup, for the page the image goes on.
void CRCameraDlg::OnPrintSetup()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kvcmdcamera::ID_PRINT_SETUP, 0);
}

void CRCameraDlg::OnOK()
{
    using namespace kvcmdcamera;
    // The output buttons are not part of DoDataExchange, so their state is read here while the
    // controls still exist. Cancel leaves the stored choice as it was.
    m_bDxf = IsDlgButtonChecked(IDC_PRINT) ? 0 : 1;
    bWriteProfileInt(pszSection, pszKey, m_bDxf, CKapApp::strGetIniPath(TRUE));
    CRDialog::OnOK();
}

// --- CRCmdCamera --------------------------------------------------------

CRCmdCamera::CRCmdCamera(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    // The window follows the cursor, not the drawing's points.
    bSnapAids = 0;
    nStep = 0;
    vDo();
}

void CRCmdCamera::vDo()
{
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(kvcmdcamera::ID_PROMPT));
        nStep = 1;
        return;
    }
    auto* pStep = dynamic_cast<CRInpSel*>(pCurrentStep());
    if (nStep != 1 || pStep == nullptr)
        return;
    bDragging = pStep->bPressed;
    ptSecond = pStep->ptCur;
    if (bDragging)
    {
        // The press sets both corners to the same point and leaves nStep at 1, so that the release
        // comes back to this step and moves only ptSecond.
        ptFirst = ptSecond;
        vStartRubberBand(ptFirst);
        return;
    }
    // The mouse is let go before the modal dialog opens, which needs it for its own controls.
    ReleaseCapture();
    vOutput();
    nStep = 0;
    vDo();
}

void CRCmdCamera::vOutput()
{
    using namespace kvcmdcamera;
    CRCameraDlg dlg(rcNormalised(ptFirst, ptSecond));
    const INT_PTR nResult = dlg.DoModal();
    // The band stays up while the dialog is open, so the user still sees the region. It is removed
    // before the result is tested, so a cancel clears it as well.
    vStopRubberBand();
    if (nResult != IDOK)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (dlg.m_bDxf == 1)
    {
        if (pDoc == nullptr)
            return;
        CFileDialogEx fileDlg(-1, FALSE, "dxf", pDoc->strGetFileTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              pszFilter);
        const CString strFolder = strGetDirWithSlash(pDoc->GetPathName());
        // Only the pointer is stored, so strFolder must live until DoModal has returned.
        fileDlg.m_ofn.lpstrInitialDir = strFolder;
        fileDlg.m_ofn.nFilterIndex = 0;
        if (fileDlg.DoModal() != IDOK)
            return;
        pDoc->vExportDxf(fileDlg.GetPathName(), DXF_VERSION, &dlg.m_rcWindow);
        return;
    }
    // Printing needs only the view, whereas the export above needs the document.
    if (CKapView* pView = pGetActiveKapView())
        pView->vPrintRegion(dlg.m_rcWindow, double(dlg.m_nScale), dlg.m_nOrientation == CRCameraDlg::ORIENT_LANDSCAPE);
}

void CRCmdCamera::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    const CGPoint aCorners[4] = {ptAnchor, CGPoint(ptCur.x, ptAnchor.y, 0.0), ptCur, CGPoint(ptAnchor.x, ptCur.y, 0.0)};
    vDrawXorLines(aCorners, 4, true);
}

void CRCmdCamera::vOnEscape()
{
    vStopRubberBand();
    // Escape while the button is held drops only the window.
    if (!bDragging)
        vPostToMain(ID_COMMAND_END);
}

bool CRCmdCamera::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }
