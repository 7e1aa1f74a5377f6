// The wall type dialog's section of the wall as it is being defined: the
// layers, the cavity and the wall plates, stretched to fill its frame.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"

class CRDynamicWallPicture : public CStatic
{
    DECLARE_DYNCREATE(CRDynamicWallPicture)
public:
    // The wall kind, plus 3 for a cavity wall.
    enum { MODE_OUTER = 0, MODE_INNER = 1, MODE_FIREWALL = 2, MODE_OUTER_CAVITY = 3, MODE_INNER_CAVITY = 4 };
    enum { LEN_GAP0 = 0, LEN_LAYER0 = 1, LEN_CAVITY = 2, LEN_LAYER1 = 3, LEN_PLATE = 4 };

    CRDynamicWallPicture();

    // Over the frame's area, 1 pixel in on each side; false without a frame.
    bool bCreate(CWnd* pFrame);
    // The section always fills the picture: 1000 x 1000 logical units over
    // the client area less 2 pixels on each side.
    void vSetMapping(CDC* pDC);
    // Draws the section in logical units, y downwards.
    void vDrawSection(CDC* pDC);

    int m_nMode = MODE_OUTER;
    BYTE m_bSupport = 0;
    // Inner gap, layer 0, cavity, layer 1 and plate depth, in picture units.
    int m_anLength[5] = {};

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // An outline box with the right and bottom edge drawn too.
    static void vBox(CDC* pDC, CBrush& brush, int x, int y, int cx, int cy);

    CBrush m_brPlate;
    CBrush m_brWall;
    CBrush m_brFirewall;
    CPen m_penOutline;
};
