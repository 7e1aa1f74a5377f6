// The fixed-function OpenGL calls that model objects make to place and draw
// themselves, routed through one sink. The sink normally calls OpenGL; a
// test installs one that records the calls, so drawing code can be checked
// without a GL context.
#pragma once

#include "platform/gl/GL.h"

class CGLSink
{
public:
    virtual ~CGLSink() = default;
    virtual void vTranslate(double x, double y, double z) { glTranslated(x, y, z); }
    virtual void vRotate(double dAngle, double x, double y, double z) { glRotated(dAngle, x, y, z); }
    virtual void vPushMatrix() { glPushMatrix(); }
    virtual void vPopMatrix() { glPopMatrix(); }
};

namespace kvgl
{
inline CGLSink*& pInstalledSink()
{
    static CGLSink* s_pSink = nullptr;
    return s_pSink;
}
} // namespace kvgl

// The sink in use: OpenGL itself unless one is installed.
inline CGLSink& glSink()
{
    static CGLSink s_direct;
    CGLSink* p = kvgl::pInstalledSink();
    return p != nullptr ? *p : s_direct;
}

// Installs a sink for as long as the object lives.
class CGLSinkScope
{
public:
    explicit CGLSinkScope(CGLSink* pSink) : m_pPrevious(kvgl::pInstalledSink()) { kvgl::pInstalledSink() = pSink; }
    ~CGLSinkScope() { kvgl::pInstalledSink() = m_pPrevious; }
    CGLSinkScope(const CGLSinkScope&) = delete;
    CGLSinkScope& operator=(const CGLSinkScope&) = delete;

private:
    CGLSink* m_pPrevious;
};
