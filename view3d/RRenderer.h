// The renderer of the 3D scene. It draws the model in two passes, the
// selected objects again on top; the objects it asks to draw read from it
// whether the selection pass is running.
#pragma once

class CRGLState;

class CRRenderer
{
public:
    CRRenderer() = default;
    virtual ~CRRenderer() = default;

    bool bHighlightPass() const { return m_bHighlight; }

    // True while the selection pass draws.
    bool m_bHighlight = false;
    // Set by the exporter: exported faces carry material names.
    bool m_bExportMaterials = false;
};

// The translucent selection colour: the document's 3D highlight colour at
// alpha 0.3, unlit, untextured, without depth writes; put back by the state.
void vGLSetSelectionColor(CRGLState* pState);
