/*
 * Computes a roof surface's z-level while the user types, in two modal dialogs that share one
 * formula. A change in one of the four input edits runs OnChangeValue, which has vShowLevel read
 * the edits, call dComputeZLevel and show the result selected. The two classes differ in the sign
 * of the distance, in their start values and in what OK stores. The caller reads the outcome from
 * m_strResult after DoModal.
 */
#include "roofgen/RRoofHeightDlg.h"

#include "app/KapDoc.h"
#include "printing/NumberText.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/DlgItems.h"
#include "trussdata/RDimensions.h"

#include <cmath>
#include <cstdlib>

namespace kvroofheightdlg
{
enum
{
    IDC_HEIGHT_SLOPE = 1090,
    IDC_HEIGHT_DISTANCE = 1330,
    IDC_HEIGHT_HEEL = 1329,
    IDC_HEIGHT_LEVEL = 1336,
    IDC_HEIGHT_RESULT = 1091,
    IDC_HEIGHT_PICTURE = 1205,
};
constexpr int nRelativePicture = 369;
constexpr int nAdjustPicture = 379;
constexpr int nAbsolutePicture = 383;
constexpr UINT nAdjustTitle = 64225;
constexpr int nDistanceReal = 34;
constexpr int nLevelReal = 35;
constexpr double dCode15Distance = 55.0;

// Empty or non-numeric text counts as 0, so a half-typed entry still gives a result.
double dEditValue(CWnd* pDlg, int nId)
{
    CString str;
    pDlg->GetDlgItemText(nId, str);
    return std::atof(str);
}

CString strFormatTwo(double d)
{
    CString str;
    vFormatDouble(d, str, 2, 0);
    return str;
}
} // namespace kvroofheightdlg

using namespace kvroofheightdlg;

// Adds to d the rise over c, tan(a) * c, and the heel's upright height, b / cos(a). With a = 60, b
// = 100, c = 0 and d = 2400 that is 2400 + 0 + 200 = 2600.
double dComputeZLevel(double a, double b, double c, double d)
{
    // Integer division takes off whole turns: 400 becomes 40 and -725 becomes -5.
    if (a > 360.0 || a < -360.0)
        a -= double((int(a) / 360) * 360);
    const double h = std::cos(a * M_PI / 180.0);
    // Near a right angle tan and 1 / cos grow without bound, so b is added as it stands and c is
    // left out.
    if (std::fabs(h) < 0.001)
        return d + b;
    return d + std::tan(a * M_PI / 180.0) * c + b / h;
}

BEGIN_MESSAGE_MAP(CRRoofHeightDlg, CRDialog)
    ON_EN_CHANGE(IDC_HEIGHT_SLOPE, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_HEEL, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_DISTANCE, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_LEVEL, OnChangeValue)
END_MESSAGE_MAP()

CRRoofHeightDlg::CRRoofHeightDlg(short nDimId, int nMode, CWnd* pParent)
    : CRDialog(IDD, pParent), m_nDimId(nDimId), m_nMode(nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && bIsCode15(-2))
        m_dDistance = dCode15Distance;
}

CRRoofHeightDlg::CRRoofHeightDlg(UINT nTemplate, CWnd* pParent) : CRDialog(nTemplate, pParent) {}

void CRRoofHeightDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HEIGHT_SLOPE, m_dSlope);
    DDX_Text(pDX, IDC_HEIGHT_DISTANCE, m_dDistance);
    DDX_Text(pDX, IDC_HEIGHT_LEVEL, m_dLevel);
    DDX_Text(pDX, IDC_HEIGHT_HEEL, m_dHeel);
    DDX_Text(pDX, IDC_HEIGHT_RESULT, m_strResult);
}

void CRRoofHeightDlg::OnChangeValue() { vShowLevel(1.0); }

void CRRoofHeightDlg::vShowLevel(double dDistanceSign)
{
    const double dResult = dComputeZLevel(dEditValue(this, IDC_HEIGHT_SLOPE), dEditValue(this, IDC_HEIGHT_HEEL),
                                          dDistanceSign * dEditValue(this, IDC_HEIGHT_DISTANCE),
                                          dEditValue(this, IDC_HEIGHT_LEVEL));
    SetDlgItemText(IDC_HEIGHT_RESULT, strFormatTwo(dResult));
    if (auto* pResult = static_cast<CEdit*>(GetDlgItem(IDC_HEIGHT_RESULT)))
        pResult->SetSel(0, -1);
}

BOOL CRRoofHeightDlg::OnInitDialog()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The heel must be set before the base call, whose data exchange fills the edits from the
    // members.
    if (m_nMode == MODE_RELATIVE && pDoc != nullptr && pDoc->pGetDimensions() != nullptr)
        m_dHeel = pDoc->pGetDimensions()->nGetDim(m_nDimId);
    CRDialog::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_HEIGHT_PICTURE, this);
    m_picture.vSetBitmap(nRelativePicture, 0, false);
    if (m_nMode == MODE_ADJUST)
    {
        CString strTitle;
        strTitle.LoadString(nAdjustTitle);
        SetWindowText(strTitle);
        vShowDlgItem(this, IDC_HEIGHT_DISTANCE, SW_HIDE);
        vShowDlgItem(this, IDC_HEIGHT_LEVEL, SW_HIDE);
        m_picture.vSetBitmap(nAdjustPicture, 0, false);
    }
    OnChangeValue();
    return TRUE;
}

CRRoofHeightAbsDlg::CRRoofHeightAbsDlg(CWnd* pParent) : CRRoofHeightDlg(IDD, pParent)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        m_dDistance = pDoc->dGetCommonReal(nDistanceReal);
        m_dLevel = pDoc->dGetCommonReal(nLevelReal);
    }
}

// OnChangeValue is not virtual, so the four edits are mapped again here to reach this class's
// version with the negative distance.
BEGIN_MESSAGE_MAP(CRRoofHeightAbsDlg, CRRoofHeightDlg)
    ON_EN_CHANGE(IDC_HEIGHT_SLOPE, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_HEEL, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_DISTANCE, OnChangeValue)
    ON_EN_CHANGE(IDC_HEIGHT_LEVEL, OnChangeValue)
END_MESSAGE_MAP()

void CRRoofHeightAbsDlg::OnChangeValue() { vShowLevel(-1.0); }

BOOL CRRoofHeightAbsDlg::OnInitDialog()
{
    // Passes over CRRoofHeightDlg::OnInitDialog, which subclasses the picture control itself;
    // going through it would subclass the same control twice.
    CRDialog::OnInitDialog();
    m_picture.SubclassDlgItem(IDC_HEIGHT_PICTURE, this);
    m_picture.vSetBitmap(nAbsolutePicture, 0, false);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->pGetDimensions() != nullptr)
        m_dHeel = pDoc->pGetDimensions()->nGetDim(0);
    // The heel is read after the data exchange has run, so it has to be put in its edit by hand.
    SetDlgItemText(IDC_HEIGHT_HEEL, strFormatTwo(m_dHeel));
    SetDlgItemText(IDC_HEIGHT_DISTANCE, strFormatTwo(m_dDistance));
    OnChangeValue();
    return TRUE;
}

void CRRoofHeightAbsDlg::OnOK()
{
    // A failed exchange keeps the dialog open with nothing stored. Otherwise distance and level go
    // to the document, where the constructor finds them next time.
    if (!UpdateData(TRUE))
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->pGetCommon()->vSetReal(nDistanceReal, m_dDistance);
        pDoc->pGetCommon()->vSetReal(nLevelReal, m_dLevel);
    }
    EndDialog(IDOK);
}
