// The Section page of the truss property sheet: the levels of the two ends
// of the edited members, whether each is linked, a common adjustment, the
// pitch and horizontal axis, and an elevation of one member at a time.
#pragma once

#include "dialogs/RPropPage.h"
#include "trussprops/RDrawWnd.h"
#include "views/ParsedEdit.h"

class CRTruss;
class CRTrussSheet;
class CScrollBar;

class CRTrussSection : public CRPropPage
{
public:
    CRTrussSection();

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Shows the member in the preview.
    void vLoadMember(CRTruss* pTruss);

    CRDrawWnd m_wndPreview;
    // The member the preview shows, as an index of the edited members.
    int m_nPreviewed = 0;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Code 0 steps back, code 1 forward.
    void OnSpin(UINT nSBCode);
    afx_msg void vUpdateEnables();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    void vAdaptToColumns();
    void vStep(int nDirection);

    CParsedEdit m_editLeft;
    CParsedEdit m_editRight;
    CParsedEdit m_editPitch;
    CParsedEdit m_editAxis;
};
