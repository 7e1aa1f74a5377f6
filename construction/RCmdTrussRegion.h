// "Draw truss region": a closed region drawn in plan is filled with parallel
// trusses of one type at a fixed spacing, after the settings dialog (when
// the command shows properties) with its live preview.
#pragma once

#include "commands/RCmdPolygon.h"
#include "construction/RRegionFiller.h"

class CKapDoc;
class CObArray;

class CRCmdTrussFromPoly : public CRCmdPolygon
{
    DECLARE_DYNAMIC(CRCmdTrussFromPoly)
public:
    // 33117.
    explicit CRCmdTrussFromPoly(UINT nId);

    // The trusses must be seen while the region fills.
    void vShowObjectLayer() override;
    // Runs the settings dialog (with the show-properties flag on) and fills
    // the finished region; the next region follows.
    void vCreateObject() override;
    // While the dialog is open the region shows behind it, outlined, with an
    // arrow on its first edge.
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;

    static BOOL s_bShowProps;
    bool m_bPreview = false;
};

// One truss per line, of the settings' type, marked, placed on the active
// frame's layer, linked at both ends and added to the project; then the new
// trusses take the marks of identical trusses already there. The new
// trusses are appended to paNew when given.
void vCreateRegionTrusses(CKapDoc* pDoc, const CRLineArray& aLines, CObArray* paNew = nullptr);
