// The 3D drawing object's place in the 3D view.
#include "core/R3DDrawingObject.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "platform/gl/GLCalls.h"
#include "runtime/Guard.h"
#include "views/DegMath.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"
#include "view3d/RSolid.h"

namespace kv3dgl
{
constexpr double dLevelTolerance = 0.1;
constexpr int nTrussSelectionMode = 2;
constexpr short nSelectedTransparency = 70;
} // namespace kv3dgl

// The calls work on the profile in reverse order: it is shifted by the offsets, tilted, turned in
// plan and at last moved to the start point. Changing their order would swing the offsets or the
// start point round the wrong origin. The caller pushes and pops the matrix.
void CR3DDrawingObject::vApplyGLTransform() const
{
    CGLSink& gl = glSink();
    gl.vTranslate(m_StartPnt.x, m_StartPnt.y, m_StartPnt.z);
    // A vertical object gets a fixed 90 degrees in place of the plan angle between its ends.
    gl.vRotate(bIsVertical() ? 90.0 : ::dGetAngle(m_StartPnt, m_EndPnt), 0.0, 0.0, 1.0);
    // A positive turn about y lowers the x axis, so the tilt is negated to raise it.
    if (!bNearlyEqual(m_StartPnt.z, m_EndPnt.z, kv3dgl::dLevelTolerance))
        gl.vRotate(-dGetTilt(), 0.0, 1.0, 0.0);
    gl.vTranslate(0.0, dGetSideOffset(), dGetHeightOffset());
}

void CR3DDrawingObject::vDrawGL(CRRenderer* pRenderer, int /*nPass*/)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pDoc != nullptr))
        return;
    CGPointArray aStart;
    CGPointArray aEnd;
    vGetProfile(true, aStart);
    vGetProfile(false, aEnd);

    CGLSink& gl = glSink();
    gl.vPushMatrix();
    gl.vDisable(GL_LIGHTING);
    gl.vDisable(GL_TEXTURE_2D);

    // In the truss selection mode only trusses are shown as selected.
    const CKapApp* pApp = pGetKapApp();
    const bool bSelected = pRenderer != nullptr && pRenderer->m_bHighlight &&
                           (pApp == nullptr || pApp->m_n3DSelectionMode != kv3dgl::nTrussSelectionMode);
    const COLORREF crFace = bSelected ? pDoc->m_crHighlight3D : m_crColor3D;
    const short nTransparency = bSelected ? kv3dgl::nSelectedTransparency : m_nTransparency;
    // Transparency is a percentage and alpha its opposite: the 70 of a selected object gives an
    // alpha of 0.3.
    vGLColorAlpha(crFace, 1.0 - nTransparency / 100.0);
    const COLORREF crOutline = nGetGLOutlineColour();
    // The outline takes the face colour for this object; the previous one is put back after
    // rendering.
    vSetGLOutlineColour(crFace);

    vApplyGLTransform();
    if (m_nProfile == 0)
        CRSolid(&aStart, &aEnd).vRender(true, true);
    else
        CRCylinderSolid(&aStart, &aEnd).vRender(true, true);

    vSetGLOutlineColour(crOutline);
    gl.vEnable(GL_TEXTURE_2D);
    gl.vEnable(GL_LIGHTING);
    gl.vPopMatrix();
}
