// The renderer's pictures: the texture set read from the project's texture
// folder, the fixed plate and plywood pictures, the wall and roof-surface
// pictures, what each kind of object binds, and the names of exported
// materials.
#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/MemberTextureCode.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "view3d/tests/TexturePictures.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kv_renderertexturestest {

namespace fs = std::filesystem;

// Keeps the pixels of every mipmap build, by texture name.
class CPixelRecorder : public CGLRecorder
{
public:
    // Lets the base class log the build and then copies the pixels, so that index i in aPixels and
    // in aMipmaps means the same build. The copy is needed because the caller's buffer need not
    // outlive the call. The size assumes packed rows, width * height * components bytes without
    // padding.
    void vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void* pPixels) override
    {
        CGLRecorder::vBuild2DMipmaps(nComponents, nWidth, nHeight, nFormat, pPixels);
        const auto* p = static_cast<const uint8_t*>(pPixels);
        aPixels.emplace_back(p, p + (size_t)nWidth * nHeight * nComponents);
    }
    std::vector<std::vector<uint8_t>> aPixels;

    // The build of a texture name, -1 when it was never built.
    int nBuildOf(unsigned int nTexture) const
    {
        // The first entry of a logged build is the texture name bound at the time. If a name was
        // built twice, the earlier build is returned.
        for (size_t i = 0; i < aMipmaps.size(); ++i)
            if (aMipmaps[i][0] == nTexture)
                return (int)i;
        return -1;
    }
};

// Fixture that runs the renderer without any OpenGL context: m_scope sends its calls to the
// recorder. The order of the members matters. The scope needs m_gl to exist before it, and the
// renderer, which holds a pointer to m_show, comes last so that it is destroyed first.
class RendererTextures : public ::testing::Test
{
protected:
    fs::path m_dir;
    CKapDoc m_doc;
    CRShowMode m_show;
    CPixelRecorder m_gl;
    CGLSinkScope m_scope{&m_gl};
    std::unique_ptr<CForcedDocScope> m_pForced;

    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("kvrtex-" + std::to_string(std::random_device()()));
        fs::create_directories(m_dir);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc.m_strJobFolder = strFolder().Left(strFolder().GetLength() - 1);
        // The renderer is built without a document, so the one under test has to be made the
        // current one.
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
        CRCommon* pCommon = m_doc.pGetCommon();
        // Clears the picture names a new document may bring along, so that a test loads what it
        // sets itself plus the fixed files.
        for (int n = 4; n <= 37; ++n)
            pCommon->vSetText(n, "");
    }
    void TearDown() override
    {
        m_pForced.reset();
        CKvTestDriver::Uninstall();
        fs::remove_all(m_dir);
    }
    // The program's name of the test folder, ending in "\".
    CString strFolder() const { return strProgramPathOf(m_dir) + "\\"; }
    // A 24-bit bitmap of w by h: pixel (x, y) is blue x, green y, red 200.
    void vWriteBitmap(const std::string& strName, int w, int h) const
    {
        // Bitmap rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes and a
        // stride of 12, a width of 4 gives 12 and needs no padding.
        const int nStride = (w * 3 + 3) & ~3;
        std::vector<uint8_t> a(54, 0);
        // Writes a 32-bit value with its lowest byte first, as the bitmap header wants it, and on
        // any machine.
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                a[at + i] = (uint8_t)(v >> (8 * i));
        };
        a[0] = 'B';
        a[1] = 'M';
        put32(2, (uint32_t)(54 + nStride * h));
        // The pixels start after the file header of 14 bytes and the info header of 40.
        put32(10, 54);
        put32(14, 40);
        put32(18, (uint32_t)w);
        put32(22, (uint32_t)h);
        // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes are already
        // zero.
        a[26] = 1;
        a[28] = 24;
        put32(34, (uint32_t)(nStride * h));
        // A positive height means the bottom row is stored first, so y counts upwards from the
        // bottom of the picture.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                a.push_back((uint8_t)x);
                a.push_back((uint8_t)y);
                a.push_back(200);
            }
            // The padding is not zero, so that any padding byte that slips into the pixels shows
            // up in a comparison.
            for (int i = w * 3; i < nStride; ++i)
                a.push_back(0xEE);
        }
        std::ofstream(m_dir / strName, std::ios::binary).write((const char*)a.data(), (std::streamsize)a.size());
    }
    CRRenderer m_renderer{nullptr, &m_show};
    unsigned int nSlotName(int nSlot) const { return m_renderer.m_aTextureNames[nSlot]; }
    // Clears the recorded binding first, so a result of 0 means that fn left no texture bound.
    unsigned int nBoundBy(const std::function<void()>& fn)
    {
        m_gl.nBoundTexture = 0;
        fn();
        return m_gl.nBoundTexture;
    }
};

TEST_F(RendererTextures, TheSetComesFromTheProjectTextsAndTheFixedFiles)
{
    vWriteBitmap("wall01.bmp", 3, 2);  // rows of 9 bytes padded to 12
    vWriteBitmap("roof01.bmp", 4, 4);
    vWriteBitmap("Plate01.bmp", 2, 2);
    CRCommon* pCommon = m_doc.pGetCommon();
    pCommon->vSetText(4, "wall01.bmp");
    pCommon->vSetText(7, "roof01.bmp");
    pCommon->vSetText(11, "lost.bmp");
    // The decking text stays empty.
    m_renderer.vLoadTextures();

    ASSERT_EQ(m_renderer.m_aTextureNames.GetSize(), 27);
    // The recorder hands out names from 1 upwards, so slot i has the name i + 1 after the first
    // load. Slots get a name whether or not they have a picture.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(nSlotName(i), (unsigned)i + 1) << i;
    // The log holds OpenGL's constants as decimal numbers. 3553 is GL_TEXTURE_2D, and 3317 is
    // GL_UNPACK_ALIGNMENT, which has to be 1 because the rows are passed packed. The rest sets
    // repeat in both directions, linear filtering with mipmaps, and modulation with the lit
    // colour.
    for (const char* psz : {"Enable 3553", "PixelStore 3317 1", "TexParameter 10242 10497", "TexParameter 10243 10497",
                            "TexParameter 10240 9729", "TexParameter 10241 9985", "TexEnv 8704 8448"})
        EXPECT_TRUE(m_gl.bLogged(psz)) << psz;

    // Outer wall (inside), slot 0: packed rows, red first.
    const int nWall = m_gl.nBuildOf(nSlotName(0));
    ASSERT_GE(nWall, 0);
    // The entry reads: texture name 1, 3 components, width 3, height 2, format.
    EXPECT_EQ(m_gl.aMipmaps[nWall], (std::array<unsigned, 5>{1, 3, 3, 2, GL_RGB}));
    // The file stores blue, green, red and pads each row; what arrives is red, green, blue without
    // padding, 18 bytes in all. The last pixel, x 2 and y 1, comes out as 200, 1, 2.
    const std::vector<uint8_t> aExpected = {200, 0, 0, 200, 0, 1, 200, 0, 2, 200, 1, 0, 200, 1, 1, 200, 1, 2};
    EXPECT_EQ(m_gl.aPixels[nWall], aExpected);
    EXPECT_EQ(m_renderer.strGetTexturePath(nSlotName(0)), strFolder() + "wall01.bmp");
    EXPECT_GE(m_gl.nBuildOf(nSlotName(2)), 0);   // roof
    EXPECT_GE(m_gl.nBuildOf(nSlotName(4)), 0);   // Plate01.bmp
    // A missing picture keeps its path but no image; the reader said why.
    EXPECT_EQ(m_renderer.strGetTexturePath(nSlotName(3)), strFolder() + "lost.bmp");
    EXPECT_LT(m_gl.nBuildOf(nSlotName(3)), 0);
    // This name is fixed in the renderer and not taken from a project text. The file was not
    // written here, so the slot has a path and no image, like the lost one.
    EXPECT_EQ(m_renderer.strGetTexturePath(nSlotName(15)), strFolder() + "Plywood.bmp");
    EXPECT_LT(m_gl.nBuildOf(nSlotName(15)), 0);
    // An empty text leaves its slot alone: the decking is drawn untextured.
    EXPECT_EQ(m_renderer.strGetTexturePath(nSlotName(17)), "");
    EXPECT_LT(m_gl.nBuildOf(nSlotName(17)), 0);
    // The three builds are wall01.bmp, roof01.bmp and Plate01.bmp.
    EXPECT_EQ(m_gl.aMipmaps.size(), 3u);
    bool bLostReported = false;
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
        bLostReported = bLostReported || box.strText.Find("lost.bmp") >= 0;
    EXPECT_TRUE(bLostReported);

    // A second context gets new names; the old ones are not reused. The
    // missing picture is not asked for again: every repaint would repeat it.
    const size_t nBoxes = CKvTestDriver::MessageBoxes().size();
    m_renderer.vLoadTextures();
    // The first load used the names 1 to 27, so slot 0 now gets 28.
    EXPECT_EQ(nSlotName(0), 28u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), nBoxes);
    EXPECT_LT(m_gl.nBuildOf(nSlotName(3)), 0);
    // Once the file is there it is read at the next load.
    vWriteBitmap("lost.bmp", 2, 2);
    // The earlier failure suppresses the message and not the attempt: each load looks for the file
    // again.
    m_renderer.vLoadTextures();
    EXPECT_GE(m_gl.nBuildOf(nSlotName(3)), 0);
    // The slots run from 0 to 26, so 27 is the first number refused, even for a picture that
    // exists.
    EXPECT_AFX_THROW(m_renderer.vLoadSlotTexture(strFolder() + "wall01.bmp", 27), CInvalidArgException);
}

TEST_F(RendererTextures, EachKindOfObjectBindsItsSlot)
{
    // Has to come before the table below, which turns slot numbers into texture names while it is
    // being built.
    m_renderer.vLoadTextures();
    // Drops the messages the load may have brought, since no picture file exists in this test.
    CKvTestDriver::Reset();
    m_doc.pGetCommon()->vSetFlag(1, 0);
    auto slot = [&](int n) { return nSlotName(n); };
    // Plates 0 to 3 use slots 4 to 7, and an unknown plate falls back to slot 4. For members the
    // tested codes 4 and 12 use the slot 14 places higher, 18 and 26, while codes outside 1 to 12
    // fall back to slot 3. A brace of another kind ends up with no texture.
    struct Case
    {
        const char* pszName;
        std::function<void()> fn;
        unsigned int nSlotName;
    } cases[] = {
        {"decking", [&] { m_renderer.vBindDeckingTexture(); }, slot(17)},
        {"profile", [&] { m_renderer.vBindProfileTexture(); }, slot(12)},
        {"plate 0", [&] { m_renderer.vBindPlateTexture(0); }, slot(4)},
        {"plate 1", [&] { m_renderer.vBindPlateTexture(1); }, slot(5)},
        {"plate 2", [&] { m_renderer.vBindPlateTexture(2); }, slot(6)},
        {"plate 3", [&] { m_renderer.vBindPlateTexture(3); }, slot(7)},
        {"plate 9", [&] { m_renderer.vBindPlateTexture(9); }, slot(4)},
        {"timber brace", [&] { m_renderer.vBindBraceTexture(0); }, slot(10)},
        {"steel brace", [&] { m_renderer.vBindBraceTexture(1); }, slot(13)},
        {"other brace", [&] { m_renderer.vBindBraceTexture(2); }, 0},
        {"member 1", [&] { m_renderer.vBindMemberTexture(1); }, slot(12)},
        {"member 2", [&] { m_renderer.vBindMemberTexture(2); }, slot(15)},
        {"member 3 untreated", [&] { m_renderer.vBindMemberTexture(3); }, slot(3)},
        {"member 4", [&] { m_renderer.vBindMemberTexture(4); }, slot(18)},
        {"member 12", [&] { m_renderer.vBindMemberTexture(12); }, slot(26)},
        {"member 0", [&] { m_renderer.vBindMemberTexture(0); }, slot(3)},
        {"member 13", [&] { m_renderer.vBindMemberTexture(13); }, slot(3)},
        {"slot 26", [&] { m_renderer.vBindTexture(26); }, slot(26)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nBoundBy(c.fn), c.nSlotName) << c.pszName;
    // Flag 1 changes the picture of member code 3 from slot 3 to slot 16.
    m_doc.pGetCommon()->vSetFlag(1, 1);
    EXPECT_EQ(nBoundBy([&] { m_renderer.vBindMemberTexture(3); }), slot(16)) << "treated";
    EXPECT_AFX_THROW(m_renderer.vBindTexture(27), CInvalidArgException);
    EXPECT_AFX_THROW(m_renderer.vBindTexture(-1), CInvalidArgException);
}

TEST(MemberTextureCode, TypesAndWebKindsPickTheirPicture)
{
    // The kind matters for type 7, where 1 to 7 each pick a picture of their own and 0 or 8 fall
    // back to code 4. Type 10 gives 3 even with a kind set, and types 1 and 11 give code 1. The
    // codes are what vBindMemberTexture takes: 7/7 gives 12, which binds slot 26.
    struct Case
    {
        int nType, nKind, nCode;
    } cases[] = {{7, 1, 5}, {7, 2, 6}, {7, 3, 7}, {7, 4, 11}, {7, 5, 8}, {7, 6, 9}, {7, 7, 12}, {7, 0, 4},
                 {7, 8, 4}, {8, 0, 2}, {9, 0, 3}, {10, 3, 3}, {12, 0, 10}, {1, 0, 1}, {11, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(nGetMemberTextureCode(c.nType, c.nKind), c.nCode) << c.nType << "/" << c.nKind;
}

TEST_F(RendererTextures, WallsAndSurfacesUseTheirOwnPictureOrFallBack)
{
    vWriteBitmap("brick.bmp", 2, 2);
    vWriteBitmap("tiles.bmp", 2, 2);
    CRWallTypeAr* pTypes = m_doc.pGetWallTypeAr();
    // The type array starts out empty, so the positions checked below depend on this test alone.
    pTypes->RemoveAll();
    auto* pBrick = new CRWallType("brick", 200, 100, 0, CRWallType::KIND_OUTER);
    pBrick->vSetTexture("brick.bmp");
    pBrick->vSetTextureFactor(600);
    auto* pBrick2 = new CRWallType("brick 2", 200, 100, 0, CRWallType::KIND_INNER);
    pBrick2->vSetTexture("brick.bmp");
    pBrick2->vSetTextureFactor(800);
    auto* pGone = new CRWallType("gone", 200, 100, 0, CRWallType::KIND_INNER);
    // No such file is written, so this type gets an entry without a texture and has to fall back
    // when it is bound.
    pGone->vSetTexture("gone.bmp");
    auto* pPlain = new CRWallType("plain", 200, 100, 0, CRWallType::KIND_FIREWALL);
    auto* pOuter = new CRWallType("outer", 200, 100, 0, CRWallType::KIND_OUTER);
    for (CRWallType* p : {pBrick, pBrick2, pGone, pPlain, pOuter})
        pTypes->Add(p);

    auto* pPlane = new CRRoofPlane;
    pPlane->vAdd(&m_doc);
    // Hands each new surface to the roof plane and returns the pointer so that it can be bound
    // later.
    auto vSurface = [&](bool bTextured, const char* pszName, short nKind) {
        auto* p = new CRRoofSurface(pPlane, &m_doc);
        p->m_bTextured = bTextured;
        p->m_strTexture = pszName;
        p->m_nSurfaceKind = nKind;
        pPlane->vTakeSurface(p);
        return p;
    };
    CRRoofSurface* pTiles = vSurface(true, "tiles.bmp", 0);
    CRRoofSurface* pEmpty = vSurface(true, "", 1);
    // A file name alone is not enough: with the textured flag off the surface gets no entry.
    // pEmpty is the opposite case, flag on and no name, and gets none either.
    CRRoofSurface* pOff = vSurface(false, "off.bmp", 0);
    CRRoofSurface* pAutoCeiling = vSurface(false, "", 2);

    m_renderer.vLoadTextures();
    m_renderer.vReloadWallTextures();
    const auto& a = m_renderer.m_aWallTextures;
    // The entries are the wall types with a picture, in array order, followed by the roof
    // surfaces. The two types without a picture leave no gap.
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0]->m_strFileName, "brick.bmp");
    EXPECT_EQ(a[1]->m_strFileName, "brick.bmp");
    EXPECT_EQ(a[2]->m_strFileName, "gone.bmp");
    EXPECT_EQ(a[3]->m_strFileName, "tiles.bmp");
    EXPECT_NE(a[0]->m_nTexture, 0u);
    // Each entry loads its own texture, even when two name the same file.
    EXPECT_NE(a[0]->m_nTexture, a[1]->m_nTexture);
    EXPECT_EQ(a[2]->m_nTexture, 0u);
    EXPECT_EQ(m_renderer.strGetTexturePath(a[3]->m_nTexture), strFolder() + "tiles.bmp");

    CRWall wall;
    int nTile = 0;
    auto nWallBound = [&](CRWallType* pType, bool bInside) {
        wall.vSetType(pType);
        return nBoundBy([&] { m_renderer.vBindWallTexture(&wall, nTile, bInside); });
    };
    // The first entry of a shared picture serves both types.
    EXPECT_EQ(nWallBound(pBrick2, true), a[0]->m_nTexture);
    // The texture comes from the first entry, but the tile size belongs to the wall's own type:
    // 800, not the 600 of the type that entry was made for.
    EXPECT_EQ(nTile, 800);
    unsigned int nFound = 0;
    EXPECT_TRUE(m_renderer.bFindWallTexture(&wall, nFound));
    EXPECT_EQ(nFound, a[0]->m_nTexture);

    struct Case
    {
        const char* pszName;
        CRWallType* pType;
        bool bInteriorExterior;
        bool bInside;
        int nSlot;
    } cases[] = {
        {"unread picture, frame", pGone, false, true, 1},  {"firewall", pPlain, false, true, 9},
        {"outer, frame", pOuter, false, false, 1},         {"inner wall", pGone, true, true, 8},
        {"firewall by kind", pPlain, true, true, 9},       {"outer inside", pOuter, true, true, 0},
        {"outer outside", pOuter, true, false, 11},
    };
    for (const Case& c : cases) {
        // With flag 1 off, outer walls and the type whose picture is missing share slot 1. With it
        // on, inner walls use slot 8, and outer walls use slot 0 inside and slot 11 outside.
        // Firewalls use slot 9 either way.
        m_show.vSetFlag(1, c.bInteriorExterior ? 1 : 0);
        // Reset each time, so the fallback size of 400 must have been written by this very call.
        nTile = 0;
        EXPECT_EQ(nWallBound(c.pType, c.bInside), nSlotName(c.nSlot)) << c.pszName;
        EXPECT_EQ(nTile, 400) << c.pszName;
    }
    wall.vSetType(nullptr);

    EXPECT_EQ(nBoundBy([&] { m_renderer.vBindSurfaceTexture(pTiles); }), a[3]->m_nTexture);
    // Without a picture of its own a surface falls back by kind: kinds 1 and 2 use slot 14, kind 0
    // uses slot 2.
    EXPECT_EQ(nBoundBy([&] { m_renderer.vBindSurfaceTexture(pEmpty); }), nSlotName(14));
    EXPECT_EQ(nBoundBy([&] { m_renderer.vBindSurfaceTexture(pOff); }), nSlotName(2));
    EXPECT_EQ(nBoundBy([&] { m_renderer.vBindSurfaceTexture(pAutoCeiling); }), nSlotName(14));
    EXPECT_FALSE(m_renderer.bFindSurfaceTexture(pEmpty, nFound));

    // Reloading starts the entries afresh.
    pBrick2->vSetTexture("");
    // Without clearing, the old four entries would still be there. Now one brick, the missing
    // picture and the tiles remain.
    m_renderer.vReloadWallTextures();
    EXPECT_EQ(m_renderer.m_aWallTextures.GetSize(), 3);
}

// The material name's number, worked out from the hash's definition.
int nExpectedSuffix(double dTransparency, const short anAmbient[4], const short anDiffuse[4],
                    const short anSpecular[4])
{
    // This is 32-bit FNV-1a: each byte is mixed in with XOR before the multiplication, and the
    // unsigned arithmetic wraps by design.
    auto fnv = [](const void* p, size_t n) {
        uint32_t h = 0x811C9DC5u;
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const uint8_t*>(p)[i]) * 16777619u;
        return h;
    };
    // The hash works on the bytes of the double, so 0.0 and -0.0 would give different numbers
    // unless the renderer brings them together first.
    uint32_t h = fnv(&dTransparency, 8);
    for (int k = 0; k < 4; ++k) {
        const uint16_t a = (uint16_t)anAmbient[k], s = (uint16_t)anSpecular[k], d = (uint16_t)anDiffuse[k];
        // XOR makes the order of the three colours irrelevant, while the shift by k keeps the
        // components apart, so equal values at different positions still count differently.
        h ^= (fnv(&a, 2) ^ fnv(&s, 2) ^ fnv(&d, 2)) << k;
    }
    // Dropping four bits leaves 28, so the number is never negative and the name never gets a
    // second hyphen.
    return (int)(h >> 4);
}

TEST_F(RendererTextures, ExportedMaterialsAreNamedByTheirPicture)
{
    vWriteBitmap("roof01.bmp", 2, 2);
    m_doc.pGetCommon()->vSetText(7, "roof01.bmp");
    m_renderer.vLoadTextures();
    // Colours are turned into 0 to 255 by cutting off the fraction: 0.1 * 255 = 25.5 gives 25, 0.5
    // gives 127 and 0.75 gives 191.
    m_gl.afAmbient = {0.1f, 0.1f, 0.1f, 1.0f};
    m_gl.afDiffuse = {0.5f, 0.5f, 0.5f, 1.0f};
    m_gl.afSpecular = {0.75f, 0.75f, 0.75f, 0.0f};
    m_gl.vColorAlpha(1, 1, 1, 1);
    // The material learns its picture from the texture bound at the time of capture, so the slot
    // is bound first.
    m_renderer.vBindTexture(2);

    CRMaterial m;
    m.vCapture(&m_renderer);
    EXPECT_EQ(m.m_anAmbient[0], 25);
    EXPECT_EQ(m.m_anDiffuse[1], 127);
    EXPECT_EQ(m.m_anSpecular[2], 191);
    EXPECT_EQ(m.m_anSpecular[3], 0);
    // The value is the alpha of the current colour, so 1.0 means fully opaque.
    EXPECT_EQ(m.m_dTransparency, 1.0);
    EXPECT_EQ(m.m_strTexture, strFolder() + "roof01.bmp");
    EXPECT_EQ(m.m_pOwner, &m_renderer);

    // Three polygons alike share one material.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_renderer.strGetMaterialName(m), "roof01");
    EXPECT_EQ(m_renderer.m_listMaterials.GetCount(), 1);

    // The same picture seen through gets a name with a number.
    m_gl.vColorAlpha(1, 1, 1, 0.4);
    CRMaterial glass;
    glass.vCapture(&m_renderer);
    CString strExpected;
    strExpected.Format("roof01-%d",
                       nExpectedSuffix(0.4, glass.m_anAmbient, glass.m_anDiffuse, glass.m_anSpecular));
    EXPECT_EQ(m_renderer.strGetMaterialName(glass), strExpected);
    // Asking again has to find the stored material and return its name, not make up another.
    EXPECT_EQ(m_renderer.strGetMaterialName(glass), strExpected);
    EXPECT_EQ(m_renderer.pFindMaterial(glass)->m_strName, strExpected);

    // Untextured materials always carry the number; -0 and +0 are one.
    m_gl.nBoundTexture = 0;
    m_gl.vColorAlpha(1, 1, 1, 0.0);
    CRMaterial plain;
    plain.vCapture(&m_renderer);
    EXPECT_EQ(plain.m_strTexture, "");
    strExpected.Format("-%d", nExpectedSuffix(0.0, plain.m_anAmbient, plain.m_anDiffuse, plain.m_anSpecular));
    EXPECT_EQ(m_renderer.strGetMaterialName(plain), strExpected);
    CRMaterial minusZero = plain;
    minusZero.m_dTransparency = -0.0;
    // The copy may carry a name already, so it is emptied to make the renderer work out the name
    // again.
    minusZero.m_strName.Empty();
    EXPECT_EQ(m_renderer.strGetMaterialName(minusZero), strExpected);
    // The three are the opaque roof, the see-through roof and the plain one; the material with -0
    // added none.
    EXPECT_EQ(m_renderer.m_listMaterials.GetCount(), 3);

    // Equality: every component, the picture's path exactly, and the
    // transparency to a millionth.
    CRMaterial other = m;
    // Half a millionth lies inside the tolerance.
    other.m_dTransparency += 5e-7;
    EXPECT_TRUE(other == m);
    other.m_strTexture.MakeUpper();
    EXPECT_FALSE(other == m);
    // Starts again from m, because the changed path would otherwise hide what the next comparison
    // is about.
    other = m;
    other.m_anSpecular[3] = 1;
    EXPECT_FALSE(other == m);
}

} // namespace kv_renderertexturestest
