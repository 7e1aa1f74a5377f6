// An A4 page without a printer: 254 dots per inch, one pixel per 0.1 mm,
// in the metric mapping with y upwards from the sheet's upper left corner.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrint.h"

struct CMetricTestPage
{
    CMetricTestPage()
    {
        dc.Attach(KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0}));
        dc.SetMapMode(MM_LOMETRIC);
    }
    ~CMetricTestPage()
    {
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(SYSTEM_FONT);
        ::DeleteDC(dc.Detach());
    }
    CMetricTestPage(const CMetricTestPage&) = delete;
    CMetricTestPage& operator=(const CMetricTestPage&) = delete;
    // Any dark pixel in the rectangle (logical units), looked at every 0.2 mm.
    bool bInkIn(int nLeft, int nBottom, int nRight, int nTop)
    {
        for (int y = nBottom; y <= nTop; y += 2)
            for (int x = nLeft; x <= nRight; x += 2)
                if (dc.GetPixel(x, y) != CLR_INVALID && GetRValue(dc.GetPixel(x, y)) < 128)
                    return true;
        return false;
    }
    CDC dc;
};
