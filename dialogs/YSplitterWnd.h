// A static control of a form or dialog made into a horizontal splitter bar:
// dragged up and down it shares the height between the controls above and
// below it, and tells the parent how far it moved.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <cstdint>
#include <vector>

// To the parent after a move: wParam the distance moved in pixels (down is
// positive), lParam the bar's control id.
#define WM_YSPLITTER_MOVED (WM_USER + 1000)

class CySplitterWnd : public CWnd
{
public:
    CySplitterWnd();
    ~CySplitterWnd() override;

    BOOL bAttach(CWnd* pParent, int nID);
    BOOL bAddAbove(int nID);
    BOOL bAddBelow(int nID);
    void vSetMinHeights(int nAbove, int nBelow);
    // The controls above end just over the bar, those below start just
    // under it; the parent is drawn again.
    void vLayoutNeighbours();

    CWnd* m_pParent = nullptr;
    std::vector<uint32_t> m_aAbove;
    std::vector<uint32_t> m_aBelow;
    int m_nMinAbove = 0;
    int m_nMinBelow = 0;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The range the bar's top may take, in screen coordinates; false when
    // the neighbours leave no room.
    bool bGetLimits(int& nTop, int& nBottom) const;
};
