// The 3D drawing object's place in the 3D view.
#include "core/R3DDrawingObject.h"

#include "core/GeomFunc.h"
#include "platform/gl/GLCalls.h"
#include "views/DegMath.h"

namespace kv3dgl
{
constexpr double dLevelTolerance = 0.1;
} // namespace kv3dgl

void CR3DDrawingObject::vApplyGLTransform() const
{
    CGLSink& gl = glSink();
    gl.vTranslate(m_StartPnt.x, m_StartPnt.y, m_StartPnt.z);
    gl.vRotate(bIsVertical() ? 90.0 : ::dGetAngle(m_StartPnt, m_EndPnt), 0.0, 0.0, 1.0);
    if (!bNearlyEqual(m_StartPnt.z, m_EndPnt.z, kv3dgl::dLevelTolerance))
        gl.vRotate(-dGetTilt(), 0.0, 1.0, 0.0);
    gl.vTranslate(0.0, dGetSideOffset(), dGetHeightOffset());
}
