// A slider that can show that it has no value: without a thumb, until the
// user clicks it or moves it with a key. Property pages that edit several
// objects at once use it when the objects disagree.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CSliderCtrlEx : public CSliderCtrl
{
public:
    void vSetNoValue(bool bNoValue);
    void vShowThumb(bool bShow);
    bool bHasNoValue() const { return m_bNoValue; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bNoValue = false;
};
