// OpenGL 1.1 and GLU, the 3D view's rendering and tessellation libraries.
// The program calls them directly, as it always has; this header is the one
// place their declarations come in through.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

// The entry points the program's drawing, picking and tessellation rely on,
// declared once more as the platform's interface to them; the compiler holds
// each against the host's own declaration.
extern "C" {
void glBegin(GLenum mode);
void glEnd(void);
void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void glNormal3d(GLdouble nx, GLdouble ny, GLdouble nz);
void glTexCoord2d(GLdouble s, GLdouble t);
void glColor3d(GLdouble red, GLdouble green, GLdouble blue);
void glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha);
void glEnable(GLenum cap);
void glDisable(GLenum cap);
void glBlendFunc(GLenum sfactor, GLenum dfactor);
void glDepthMask(GLboolean flag);
void glFrontFace(GLenum mode);
void glPushMatrix(void);
void glPopMatrix(void);
void glLoadIdentity(void);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void glNewList(GLuint list, GLenum mode);
void glCallList(GLuint list);
void glLoadName(GLuint name);
void glPushClientAttrib(GLbitfield mask);
void glPopClientAttrib(void);
void glEnableClientState(GLenum cap);
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* ptr);
void glDrawArrays(GLenum mode, GLint first, GLsizei count);
void glGenTextures(GLsizei n, GLuint* textures);
GLboolean glIsTexture(GLuint texture);
GLenum glGetError(void);
void glFinish(void);
GLUtesselator* gluNewTess(void);
void gluDeleteTess(GLUtesselator* tess);
void gluTessNormal(GLUtesselator* tess, GLdouble valueX, GLdouble valueY, GLdouble valueZ);
void gluTessBeginPolygon(GLUtesselator* tess, GLvoid* data);
void gluTessEndPolygon(GLUtesselator* tess);
const GLubyte* gluErrorString(GLenum error);
GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model, const GLdouble* proj,
                 const GLint* view, GLdouble* winX, GLdouble* winY, GLdouble* winZ);
GLint gluUnProject(GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble* model, const GLdouble* proj,
                   const GLint* view, GLdouble* objX, GLdouble* objY, GLdouble* objZ);
}
