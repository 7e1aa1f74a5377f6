// A second kind of view of a document for the view tests: it draws nothing
// and only counts the refresh command (32987) its frame routes to it.
#pragma once

#include "platform/afx/ui/AfxView.h"

class CCommandCountView : public CView
{
    DECLARE_DYNCREATE(CCommandCountView)
public:
    void OnDraw(CDC*) override {}
    afx_msg void OnRefresh() { ++m_nRefreshes; }
    int m_nRefreshes = 0;
    DECLARE_MESSAGE_MAP()
};
