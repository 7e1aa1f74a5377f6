// The roof-area preview of the truss-macro dialog: an owner-drawn button
// that shows the project's roof surfaces, fitted into the control, and the
// outline of the roof area the dialog works on.
#pragma once

#include "dialogs/ViewFit.h"
#include "platform/afx/ui/AfxCtrl.h"

class CKapDoc;

class CRAreaView : public CButton
{
public:
    // Remembers the document active now.
    CRAreaView();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CKapDoc* m_pDoc;
    CGViewFit m_map;
};
