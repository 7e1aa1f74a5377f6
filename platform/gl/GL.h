// OpenGL 1.1 and GLU, the 3D view's rendering and tessellation libraries.
// The program calls them directly, as it always has; this header is the one
// place their declarations come in through.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
