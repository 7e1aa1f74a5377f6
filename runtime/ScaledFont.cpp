#include "runtime/ScaledFont.h"

#include <memory>

#include "platform/afx/ui/AfxDC.h"
#include "runtime/DlgHelpers.h"

HFONT CreateScaledFont(CWnd* pWnd, int nWeight)
{
    // The grid keeps only the handle: the font object is let go, its handle stays.
    std::unique_ptr<CFont> pFont(CreateWeightedFont(pWnd, nWeight));
    return pFont ? (HFONT)pFont->Detach() : nullptr;
}
