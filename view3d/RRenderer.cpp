#include "view3d/RRenderer.h"

#include "app/KapDoc.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RFaceDraw.h"

void vGLSetSelectionColor(CRGLState* pState)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pState == nullptr)
        return;
    vGLBeginTransparent(*pState);
    vGLColorAlpha(pDoc->m_crHighlight3D, 0.3);
    glSink().vDisable(GL_TEXTURE_2D);
}
