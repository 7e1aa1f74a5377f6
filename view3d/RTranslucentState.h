// Translucent objects draw unlit, untextured and without depth writes over
// everything opaque; the state is put back when the scope ends, on every
// exit of the pass that draws them.
#pragma once

#include "platform/gl/GLCalls.h"

class CTranslucentState
{
public:
    CTranslucentState()
    {
        CGLSink& gl = glSink();
        gl.vDisable(GL_CULL_FACE);
        gl.vDisable(GL_LIGHTING);
        gl.vDisable(GL_TEXTURE_2D);
        gl.vDepthMask(false);
        gl.vEnable(GL_BLEND);
        gl.vBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~CTranslucentState()
    {
        CGLSink& gl = glSink();
        gl.vDepthMask(true);
        gl.vDisable(GL_BLEND);
        gl.vEnable(GL_TEXTURE_2D);
        gl.vEnable(GL_LIGHTING);
        gl.vEnable(GL_CULL_FACE);
    }
    CTranslucentState(const CTranslucentState&) = delete;
    CTranslucentState& operator=(const CTranslucentState&) = delete;
};
