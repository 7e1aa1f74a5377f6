// A GL sink for tests: keeps the state calls as text, and every primitive
// with its vertices (as sent and carried through the model-view transform),
// normal and texture coordinates.
#pragma once

#include <array>
#include <set>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GPoint.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RSceneExport.h"

// Stands in for OpenGL behind the CGLSink interface, so drawing code can run without a context and
// a test can then inspect what it sent. State setters update the current matrix, normal, texture
// coordinates, colour and capabilities. Beginning a primitive copies part of that state into a new
// record, and each vertex then adds its position and the attributes current at that moment to the
// newest record. Many state calls also go, in order, into a text log that tests search by exact
// match. Matrix mode must be set before a matrix call, because only model-view calls alter the
// transform applied to vertices.
struct CGLPrimitive
{
    GLenum nMode = 0;
    std::vector<CGPoint> aLocal;
    std::vector<CGPoint> aWorld;
    // The four vertex lists grow together in vVertex, so index i means the same vertex in each.
    std::vector<std::array<double, 2>> aUV;
    // The normal current at each vertex, turned as the vertex is.
    std::vector<CGPoint> aNormals;
    // Normal and colour are snapshots from vBegin; a change between vertices shows up in aNormals
    // for the normal, but not here.
    CGPoint vNormal;
    std::array<double, 4> aColor{};
    // The capabilities switched on when the primitive began.
    std::set<GLenum> aEnabled;
};

// Results are public fields that a test reads directly, and in the case of the material arrays
// also fills in; the running GL state is mostly private.
class CGLRecorder : public CGLSink
{
public:
    using Matrix = std::array<double, 16>;

    // A recorder is a fresh picture: the scene's transform, which the last
    // model pass left at its camera's inverse, starts at identity, as in a
    // program that has drawn nothing yet.
    CGLRecorder()
    {
        // The stack is never empty from here on, which lets the other methods use back()
        // unchecked.
        m_aStack.push_back(Identity());
        vSetSceneTransform(Identity().data());
    }

    void vTranslate(double x, double y, double z) override
    {
        vLog("Translate", x, y, z);
        if (m_nMatrixMode == GL_MODELVIEW)
        {
            Matrix t = Identity();
            t[12] = x;
            t[13] = y;
            t[14] = z;
            // The new matrix goes on the right, as in GL, so the latest call acts on a vertex
            // first. Translate by (1, 0, 0), then rotate 90 degrees about z: vertex (1, 0, 0)
            // turns to (0, 1, 0) and then moves to (1, 1, 0).
            m_aStack.back() = Multiply(m_aStack.back(), t);
        }
    }
    void vRotate(double dAngle, double x, double y, double z) override
    {
        // Texture-matrix turns are only logged, under their own name, since vMatrixMode itself
        // leaves no log entry to tell them apart.
        vLog(m_nMatrixMode == GL_TEXTURE ? "TextureRotate" : "Rotate", dAngle, x, y, z);
        if (m_nMatrixMode == GL_MODELVIEW)
            m_aStack.back() = Multiply(m_aStack.back(), Rotation(dAngle, x, y, z));
    }
    void vPushMatrix() override
    {
        vLog(m_nMatrixMode == GL_TEXTURE ? "TexturePush" : "Push");
        if (m_nMatrixMode == GL_MODELVIEW)
            m_aStack.push_back(m_aStack.back());
    }
    void vPopMatrix() override
    {
        vLog(m_nMatrixMode == GL_TEXTURE ? "TexturePop" : "Pop");
        // The bottom matrix stays even when pops outnumber pushes; the surplus pop is still
        // logged.
        if (m_nMatrixMode == GL_MODELVIEW && m_aStack.size() > 1)
            m_aStack.pop_back();
    }
    void vMatrixMode(GLenum nMode) override { m_nMatrixMode = nMode; }
    GLenum nGetMatrixMode() override { return m_nMatrixMode; }

    void vBegin(GLenum nMode) override
    {
        aPrims.push_back(CGLPrimitive{});
        aPrims.back().nMode = nMode;
        aPrims.back().vNormal = m_vNormal;
        aPrims.back().aColor = m_aColor;
        // Copied by value, so later vEnable or vDisable calls leave this primitive's set as it
        // was.
        aPrims.back().aEnabled = aEnabled;
        vLog("Begin", nMode);
    }
    void vEnd() override {}
    void vVertex(double x, double y, double z) override
    {
        // A vertex sent before the first vBegin has no primitive to join and is dropped.
        if (aPrims.empty())
            return;
        const CGPoint p(x, y, z);
        aPrims.back().aLocal.push_back(p);
        aPrims.back().aWorld.push_back(Apply(m_aStack.back(), p));
        // The normal is turned by the matrix current at this vertex, not the one in force when
        // vNormal was called.
        aPrims.back().aNormals.push_back(Turn(m_aStack.back(), m_vNormal));
        aPrims.back().aUV.push_back(m_aUV);
    }
    void vNormal(double x, double y, double z) override { m_vNormal = CGPoint(x, y, z); }
    void vTexCoord(double u, double v) override { m_aUV = {u, v}; }
    void vColor(double r, double g, double b) override { vColorAlpha(r, g, b, 1.0); }
    void vColorAlpha(double r, double g, double b, double a) override
    {
        m_aColor = {r, g, b, a};
        // Colour is logged on a 0 to 255 scale but alpha is not: vColor(1, 0.5, 0) gives "Color
        // 255 127.5 0 1".
        vLog("Color", r * 255.0, g * 255.0, b * 255.0, a);
    }
    void vEnable(GLenum nCap) override
    {
        aEnabled.insert(nCap);
        vLog("Enable", nCap);
    }
    void vDisable(GLenum nCap) override
    {
        aEnabled.erase(nCap);
        vLog("Disable", nCap);
    }
    // The attribute stack keeps the switched capabilities, colour and normal.
    void vPushAttrib(GLbitfield) override
    {
        // The mask argument is ignored, so the same three items are saved whatever bits are
        // passed; the depth mask and bound texture are not among them.
        m_aAttribStack.push_back({aEnabled, m_aColor, m_vNormal});
        vLog("PushAttrib");
    }
    void vPopAttrib() override
    {
        // An unmatched pop changes nothing and, unlike an unmatched matrix pop, leaves no log
        // entry.
        if (m_aAttribStack.empty())
            return;
        aEnabled = m_aAttribStack.back().aEnabled;
        m_aColor = m_aAttribStack.back().aColor;
        m_vNormal = m_aAttribStack.back().vNormal;
        m_aAttribStack.pop_back();
        vLog("PopAttrib");
    }
    void vPolygonMode(GLenum, GLenum nMode) override { vLog(nMode == GL_LINE ? "LineMode" : "FillMode"); }
    void vPolygonOffset(double dFactor, double dUnits) override { vLog("Offset", dFactor, dUnits); }
    void vFrontFace(GLenum nMode) override { vLog(nMode == GL_CW ? "FrontCW" : "FrontCCW"); }
    void vBlendFunc(GLenum, GLenum) override { vLog("Blend"); }
    void vDepthMask(bool bWrite) override
    {
        bDepthMask = bWrite;
        vLog(bWrite ? "DepthOn" : "DepthOff");
    }
    bool bGetDepthMask() override { return bDepthMask; }
    void vLoadName(unsigned int nName) override
    {
        // The log entry carries no number; the name itself goes to aNames, in call order.
        vLog("LoadName");
        aNames.push_back(nName);
    }
    void vGetModelView(double* pMatrix) override
    {
        for (int i = 0; i < 16; ++i)
            pMatrix[i] = m_aStack.back()[i];
    }

    // Textures: names count up from 1; the bound name is tracked.
    unsigned int nGenTexture() override
    {
        // Incrementing first makes 1 the first name, keeping 0 for "no texture bound", the
        // starting value of nBoundTexture.
        aTextures.push_back(++m_nLastTexture);
        return m_nLastTexture;
    }
    void vBindTexture(GLenum, unsigned int nTexture) override
    {
        nBoundTexture = nTexture;
        vLog("BindTexture", nTexture);
    }
    void vTexParameter(GLenum, GLenum nName, GLint nValue) override { vLog("TexParameter", nName, nValue); }
    void vTexEnv(GLenum nName, GLint nValue) override { vLog("TexEnv", nName, nValue); }
    void vPixelStore(GLenum nName, GLint nValue) override { vLog("PixelStore", nName, nValue); }
    void vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void*) override
    {
        // The build is credited to the texture bound now, so vBindTexture must come first. The
        // pixels are not kept.
        aMipmaps.push_back({nBoundTexture, (unsigned)nComponents, (unsigned)nWidth, (unsigned)nHeight, nFormat});
        vLog("Mipmaps", nComponents, nWidth, nHeight, nFormat);
    }
    bool bIsTexture(unsigned int nTexture) override
    {
        for (unsigned int n : aTextures)
            if (n == nTexture)
                return true;
        return false;
    }
    unsigned int nGetBoundTexture() override { return nBoundTexture; }
    void vGetMaterial(GLenum nName, float* pValues) override
    {
        // Any name other than ambient or diffuse reads the specular values. All three arrays hold
        // zeros until a test sets them, and pValues needs room for four floats.
        const std::array<float, 4>& a = nName == GL_AMBIENT ? afAmbient : nName == GL_DIFFUSE ? afDiffuse : afSpecular;
        for (int i = 0; i < 4; ++i)
            pValues[i] = a[i];
    }
    void vGetColor(double* pColour) override
    {
        for (int i = 0; i < 4; ++i)
            pColour[i] = m_aColor[i];
    }

    // The state calls (not vertices) as "Name a b c".
    std::vector<std::string> aLog;
    std::vector<CGLPrimitive> aPrims;
    // The capabilities switched on now (the sink starts with none).
    std::set<GLenum> aEnabled;
    std::vector<unsigned int> aNames;
    bool bDepthMask = true;
    // Texture name bound, components, width, height and format of every
    // mipmap build.
    std::vector<std::array<unsigned int, 5>> aMipmaps;
    std::vector<unsigned int> aTextures;
    unsigned int nBoundTexture = 0;
    std::array<float, 4> afAmbient{}, afDiffuse{}, afSpecular{};

    int nCount(GLenum nMode) const
    {
        int n = 0;
        for (const CGLPrimitive& prim : aPrims)
            n += prim.nMode == nMode ? 1 : 0;
        return n;
    }
    bool bLogged(const std::string& strEntry) const
    {
        for (const std::string& s : aLog)
            if (s == strEntry)
                return true;
        return false;
    }
    // Index of the first log entry equal to the text, -1 when none.
    int nLogIndex(const std::string& strEntry, int nFrom = 0) const
    {
        // Passing one past an earlier hit as nFrom finds the next match, which lets a test check
        // the order of calls.
        for (size_t i = (size_t)nFrom; i < aLog.size(); ++i)
            if (aLog[i] == strEntry)
                return (int)i;
        return -1;
    }

private:
    static Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
    static Matrix Multiply(const Matrix& a, const Matrix& b)
    {
        Matrix r{};
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr)
                for (int k = 0; k < 4; ++k)
                    r[c * 4 + rr] += a[k * 4 + rr] * b[c * 4 + k];
        return r;
    }
    static Matrix Rotation(double dAngle, double x, double y, double z)
    {
        // The axis may have any length except zero, which would divide by zero below.
        const double d = std::sqrt(x * x + y * y + z * z);
        x /= d;
        y /= d;
        z /= d;
        const double a = dAngle * 3.14159265358979323846 / 180.0;
        const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
        // Each source line here is one column of the matrix. For 90 degrees about z, c is 0 and s
        // is 1, so the first column is (0, 1, 0) and the x axis turns onto y.
        return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                0,                 0,                 0,                 1};
    }
    static CGPoint Apply(const Matrix& m, const CGPoint& p)
    {
        return CGPoint(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                       m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    }
    // A direction through the matrix's turn alone: the sink only moves and
    // turns, so its matrices are rigid.
    static CGPoint Turn(const Matrix& m, const CGPoint& v)
    {
        return CGPoint(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                       m[2] * v.x + m[6] * v.y + m[10] * v.z);
    }
    // NAN marks an argument as absent, so one function serves calls with zero to four numbers.
    void vLog(const char* pszName, double a = NAN, double b = NAN, double c = NAN, double d = NAN)
    {
        std::string s = pszName;
        for (double v : {a, b, c, d})
            if (!std::isnan(v))
            {
                char sz[32];
                // Rounding residue such as cos(90 degrees), about 6e-17, is written as 0, and so
                // is negative zero, so exact text matches hold. %g keeps six significant digits
                // and drops trailing zeros: 2.50 becomes " 2.5".
                std::snprintf(sz, sizeof(sz), " %g", std::fabs(v) < 1e-9 ? 0.0 : v);
                s += sz;
            }
        aLog.push_back(s);
    }

    std::vector<Matrix> m_aStack;
    GLenum m_nMatrixMode = GL_MODELVIEW;
    CGPoint m_vNormal;
    std::array<double, 2> m_aUV{};
    std::array<double, 4> m_aColor{1, 1, 1, 1};
    unsigned int m_nLastTexture = 0;
    struct CAttribs
    {
        std::set<GLenum> aEnabled;
        std::array<double, 4> aColor;
        CGPoint vNormal;
    };
    std::vector<CAttribs> m_aAttribStack;
};
