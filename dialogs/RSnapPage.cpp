/*
 * Edits snap, pick and grid settings in the page's own members, which the caller fills beforehand
 * and reads afterwards. The base OnInitDialog first fills the controls from the members; then the
 * decimal fields are attached to numeric edits, and from that point DoDataExchange reads them
 * through those edits. A snapshot taken at opening lets bGridChanged tell whether the grid was
 * altered. While the "Y follows X" box is checked, the Y fields are locked and mirror X, and OnOK
 * makes the members agree as well.
 */
#include "dialogs/RSnapPage.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

#include <cmath>
#include <cstdlib>

namespace snappage {

constexpr int kSnapEnd = 1020;
constexpr int kSnapIntersection = 1018;
constexpr int kSnapCentre = 1019;
constexpr int kSnapStraight = 1105;
constexpr int kSnapPreview = 1517;
constexpr int kPickInfinite = 1021;
constexpr int kPickSize = 1017;
constexpr int kPickSizeLabel = 1034;
constexpr int kGridActive = 1151;
constexpr int kGridLines = 1716;
constexpr int kOriginX = 1637;
constexpr int kOriginY = 1638;
constexpr int kDistanceX = 1639;
constexpr int kDistanceY = 1640;
constexpr int kIntervalX = 1635;
constexpr int kIntervalY = 1636;
constexpr int kRotation = 1090;
constexpr int kYFollowsX = 1328;
constexpr int kBufferedOutput = 3182;
constexpr int kOpenGLLayout = 2379;

constexpr WORD kDecimalKind = 161;

} // namespace snappage

BEGIN_MESSAGE_MAP(CRSnapPage, CRPropPage)
    ON_BN_CLICKED(snappage::kYFollowsX, OnYFollowsX)
    ON_EN_KILLFOCUS(snappage::kDistanceX, OnLeaveX)
    ON_EN_KILLFOCUS(snappage::kIntervalX, OnLeaveX)
    ON_BN_CLICKED(snappage::kPickInfinite, OnInfinite)
END_MESSAGE_MAP()

CRSnapPage::CRSnapPage() : CRPropPage(237) {}

// Splits the bit set into 0/1 members; 5, for example, is 1 + 4 and switches on end points and
// intersections. Bits above 16 are not kept, so they are missing from what nGetSnapFlags returns.
void CRSnapPage::vSetSnapFlags(int nBits)
{
    m_bSnapEnd = (nBits & 1) ? 1 : 0;
    m_bSnapCentre = (nBits & 2) ? 1 : 0;
    m_bSnapIntersection = (nBits & 4) ? 1 : 0;
    m_bSnapStraight = (nBits & 8) ? 1 : 0;
    m_bSnap16 = (nBits & 16) ? 1 : 0;
}

WORD CRSnapPage::nGetSnapFlags() const
{
    // The sum is a valid bit set only while each member is exactly 0 or 1: end points and straight
    // lines give 1 + 8 = 9, but a member holding 2 would spill into the next flag's bit.
    return (WORD)(m_bSnapEnd + 2 * m_bSnapCentre + 4 * m_bSnapIntersection + 8 * m_bSnapStraight + 16 * m_bSnap16);
}

CRSnapPage::CRGridValues CRSnapPage::gridValues() const
{
    return {m_bGridActive,    m_bGridLines,     m_dGridOriginX,   m_dGridOriginY, m_dGridDistanceX,
            m_dGridDistanceY, m_nGridIntervalX, m_nGridIntervalY, m_dGridRotation};
}

// Compares all nine values exactly, with no tolerance for the doubles.
bool CRSnapPage::bGridChanged() const { return !(gridValues() == m_gridOpened); }

void CRSnapPage::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    m_editPickSize.bSubclassEdit(snappage::kPickSize, this, CParsedEdit::ALLOW_DIGITS);
    DDX_Text(pDX, snappage::kPickSize, m_lPickSize);
    DDX_Check(pDX, snappage::kSnapEnd, m_bSnapEnd);
    DDX_Check(pDX, snappage::kSnapIntersection, m_bSnapIntersection);
    DDX_Check(pDX, snappage::kSnapCentre, m_bSnapCentre);
    DDX_Check(pDX, snappage::kSnapStraight, m_bSnapStraight);
    DDX_Check(pDX, snappage::kSnapPreview, m_bSnapPreview);
    DDX_Check(pDX, snappage::kPickInfinite, m_bPickInfinite);
    DDX_Check(pDX, snappage::kGridActive, m_bGridActive);
    DDX_Check(pDX, snappage::kGridLines, m_bGridLines);
    DDX_Check(pDX, snappage::kBufferedOutput, m_bBufferedOutput);
    DDX_Check(pDX, snappage::kOpenGLLayout, m_bOpenGLLayout);
    DDX_Text(pDX, snappage::kIntervalX, m_nGridIntervalX);
    DDX_Text(pDX, snappage::kIntervalY, m_nGridIntervalY);
    // Read from the numeric edits: what the user typed, or the value as it
    // was when the rounded display was left alone.
    if (pDX->m_bSaveAndValidate && m_editOriginX.m_hWnd != nullptr)
    {
        // atof reports no error: a text that does not start with a number becomes 0. The early
        // return matters, since the DDX_Text calls below would replace these values with the
        // rounded ones on display.
        m_dGridOriginX = atof(m_editOriginX.strGetText());
        m_dGridOriginY = atof(m_editOriginY.strGetText());
        m_dGridDistanceX = atof(m_editDistanceX.strGetText());
        m_dGridDistanceY = atof(m_editDistanceY.strGetText());
        m_dGridRotation = atof(m_editRotation.strGetText());
        return;
    }
    // Reached when the controls are being filled, and also when saving before the numeric edits
    // are attached.
    DDX_Text(pDX, snappage::kOriginX, m_dGridOriginX);
    DDX_Text(pDX, snappage::kOriginY, m_dGridOriginY);
    DDX_Text(pDX, snappage::kDistanceX, m_dGridDistanceX);
    DDX_Text(pDX, snappage::kDistanceY, m_dGridDistanceY);
    DDX_Text(pDX, snappage::kRotation, m_dGridRotation);
}

BOOL CRSnapPage::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // Attached after the base call, because the window handle of m_editOriginX is what switches
    // DoDataExchange over to reading the numeric edits.
    m_editOriginX.bSubclassEdit(snappage::kOriginX, this, snappage::kDecimalKind);
    m_editOriginY.bSubclassEdit(snappage::kOriginY, this, snappage::kDecimalKind);
    m_editDistanceX.bSubclassEdit(snappage::kDistanceX, this, snappage::kDecimalKind);
    m_editDistanceY.bSubclassEdit(snappage::kDistanceY, this, snappage::kDecimalKind);
    m_editRotation.bSubclassEdit(snappage::kRotation, this, snappage::kDecimalKind);
    if (m_bPickInfinite)
        vEnablePickSize(false);
    // Taken before Y is aligned with X, so it holds the values as the caller supplied them. With
    // distances 600.0 and 600.3 and equal intervals the box below gets checked, Y ends up as 600.0
    // on OK, and bGridChanged reports a change.
    m_gridOpened = gridValues();
    // Distances that differ by less than half a millimetre are the same
    // square grid as far as the user is concerned.
    if (std::fabs(m_dGridDistanceX - m_dGridDistanceY) < 0.5 && m_nGridIntervalX == m_nGridIntervalY)
    {
        CheckDlgButton(snappage::kYFollowsX, BST_CHECKED);
        // Called by hand because CheckDlgButton sends no click notification; without it the Y
        // fields would stay editable.
        OnYFollowsX();
    }
    const struct
    {
        CParsedEdit* pEdit;
        double dValue;
    } shown[] = {{&m_editOriginX, m_dGridOriginX},
                 {&m_editOriginY, m_dGridOriginY},
                 {&m_editDistanceX, m_dGridDistanceX},
                 {&m_editDistanceY, m_dGridDistanceY},
                 {&m_editRotation, m_dGridRotation}};
    for (const auto& s : shown)
    {
        CString str;
        // "%f" passes six decimals to the edit, while the 2 limits only what is shown.
        str.Format("%f", s.dValue);
        s.pEdit->vSetText(str, 2);
    }
    // Y follows X again once the texts are rounded, so both show the same.
    if (bYFollowsX())
        vCopyXToY();
    return TRUE;
}

bool CRSnapPage::bYFollowsX() const { return IsDlgButtonChecked(snappage::kYFollowsX) == BST_CHECKED; }

void CRSnapPage::vCopyXToY()
{
    // Copies the text held by the numeric edit, not its rounded display, so Y receives the same
    // precision as X. The intervals are plain controls and are copied as displayed.
    if (m_editDistanceX.m_hWnd != nullptr)
        m_editDistanceY.vSetText(m_editDistanceX.strGetText(), 2);
    CString str;
    GetDlgItemText(snappage::kIntervalX, str);
    SetDlgItemText(snappage::kIntervalY, str);
}

void CRSnapPage::vEnablePickSize(bool bOn)
{
    for (int nID : {snappage::kPickSize, snappage::kPickSizeLabel})
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(bOn);
}

// Y is locked while it follows, so it cannot drift from X. Unchecking unlocks the fields and
// leaves the last copied values as the starting point.
void CRSnapPage::OnYFollowsX()
{
    const bool bFollows = bYFollowsX();
    for (int nID : {snappage::kDistanceY, snappage::kIntervalY})
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(!bFollows);
    if (bFollows)
        vCopyXToY();
}

void CRSnapPage::OnLeaveX()
{
    if (bYFollowsX())
        vCopyXToY();
}

void CRSnapPage::OnInfinite()
{
    // The member still holds the state from before the click and is flipped by hand, without a
    // data exchange. If it was 1, the click has just switched "infinite" off, so the size is
    // enabled and the member becomes 0. This relies on member and check box agreeing beforehand.
    vEnablePickSize(m_bPickInfinite == 1);
    m_bPickInfinite = m_bPickInfinite == 1 ? 0 : 1;
}

void CRSnapPage::OnOK()
{
    // Sets Y from the X members directly, so the result does not depend on OnLeaveX having run for
    // the last edit. The X members must already hold the edited values, as this method starts no
    // exchange of its own before this point.
    if (bYFollowsX())
    {
        m_dGridDistanceY = m_dGridDistanceX;
        m_nGridIntervalY = m_nGridIntervalX;
    }
    CRPropPage::OnOK();
}
