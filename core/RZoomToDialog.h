// The modeless "Zoom to" stepper: it zooms the plan view to a set of objects
// and then walks them one by one, selecting and zooming onto each.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDialog.h"

class CRZoomToDialog : public CDialog
{
public:
    enum { IDD = 3191, IDC_NEXT = 1099, IDC_PREV = 1101 };

    explicit CRZoomToDialog(CWnd* pParent = nullptr);

    // Takes the objects (each once) and zooms to all of them.
    void vSetObjects(const CObArray& aObjects);

    CObArray m_list;
    int m_nCur = -1;

    afx_msg void OnNext();
    afx_msg void OnPrev();
    void OnCancel() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void vUpdateButtons();
    void vStep(int nStep);
};
