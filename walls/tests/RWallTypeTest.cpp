// Wall types: the project-file record across format versions, the firewall
// rule, identity within the length tolerance and the default texture name.
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "platform/afx/AfxException.h"
#include "script/RScriptOut.h"
#include "walls/RWallType.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two layers, every field away from its default.
void MakeCavityType(CRWallType& type)
{
    // The list alternates gap and leaf, so four values make two layers: 20 + 100 + 50 + 90 = 260.
    // That is 40 short of the 300 width, which lets later checks tell the end of the outer leaf
    // from the outer face.
    type.m_strName = "W";
    type.m_dWidth = 300.0;
    type.m_arLayers.Add(20.0);
    type.m_arLayers.Add(100.0);
    type.m_arLayers.Add(50.0);
    type.m_arLayers.Add(90.0);
    type.m_bSupport = false;
    type.m_strTexture = "brick.bmp";
    type.m_nTextureFactor = 250;
    type.m_PrintColor.vSet(0x123456);
    type.m_PrintColor.vSetUse(true);
    type.m_nConstruction = 4;
    type.m_nCavityConstruction = 2;
    type.m_bMasonryAbove = true;
    type.m_dWallPlateDepth = 75.0;
}

// Serialises the type into memory and returns the raw bytes, so tests can compare record sizes as
// well as contents. The format version travels on the document that the archive points to, not as
// an argument of Serialize.
std::vector<BYTE> Store(CRWallType& type, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file;
    {
        // CArchive buffers its output. The inner scope destroys it, which flushes the buffer,
        // before the file length is taken; without the scope the bytes could come out short.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        type.Serialize(ar);
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Takes the bytes by value because CMemFile works directly on the caller's writable buffer, which
// must outlive both file and archive. Pass a freshly made type where the test checks defaults,
// since fields absent from an old record are left as they were.
void Load(CRWallType& type, std::vector<BYTE> bytes, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    type.Serialize(ar);
}

// Copies the layers into a vector so that a whole list can be compared in one expectation.
std::vector<double> Layers(const CRWallType& type)
{
    std::vector<double> a;
    for (INT_PTR i = 0; i < type.m_arLayers.GetSize(); ++i)
        a.push_back(type.m_arLayers[i]);
    return a;
}

} // namespace

TEST(RWallTypeTest, EachFormatWritesTheFieldsItKnowsAndReadsThemBack)
{
    CRWallType type;
    MakeCavityType(type);
    const size_t n411 = Store(type, 411).size();
    const size_t n417 = Store(type, 417).size();
    // Name, width, kind, count and four values, support, texture, factor.
    EXPECT_EQ(n411, 2u + 8 + 2 + 4 + 4 * 8 + 2 + 10 + 4);
    // The colour's size is taken as a difference, so the test does not fix its layout. The later
    // sizes build on it: format 564 adds 6 bytes to the 411 record and 568 another 8, the size of
    // one double.
    const size_t nColor = n417 - n411;
    EXPECT_GT(nColor, 0u);
    EXPECT_EQ(Store(type, 564).size(), n411 + 6 + nColor);
    EXPECT_EQ(Store(type, 568).size(), n411 + 6 + 8 + nColor);

    struct Case
    {
        short nFormat;
        bool bConstruction, bPlate, bColor;
    };
    // The flags say which field groups survive the round trip. In the 411 row none do, so
    // construction reads back as 0 and the plate depth as its default 50, not the stored 75.
    for (const Case& c : {Case {411, false, false, false}, Case {564, true, false, true}, Case {589, true, true, true}})
    {
        SCOPED_TRACE(c.nFormat);
        CRWallType back;
        Load(back, Store(type, c.nFormat), c.nFormat);
        EXPECT_EQ(back.m_strName, CString("W"));
        EXPECT_EQ(Layers(back), (std::vector<double> {20.0, 100.0, 50.0, 90.0}));
        EXPECT_FALSE(back.m_bSupport);
        EXPECT_EQ(back.m_strTexture, CString("brick.bmp"));
        EXPECT_EQ(back.m_nTextureFactor, 250);
        EXPECT_EQ(back.m_nConstruction, c.bConstruction ? 4 : 0);
        EXPECT_EQ(back.m_bMasonryAbove, c.bConstruction);
        EXPECT_EQ(back.m_dWallPlateDepth, c.bPlate ? 75.0 : 50.0);
        EXPECT_EQ(back.m_PrintColor.bUse, c.bColor);
        // Identity with the source is expected only in the 589 row, where all three groups
        // survive.
        EXPECT_EQ(back.bIsIdentical(type), c.bConstruction && c.bPlate && c.bColor);
    }
}

TEST(RWallTypeTest, AnOldProjectGivesTheTwoLengthsSwappedAndTheDefaults)
{
    CMemFile file;
    CKapDoc doc;
    doc.m_nFormatVersion = 151;
    {
        CArchive ar(&file, CArchive::store);
        // The old record is written by hand. The cast matters: a plain 1 is an int and would put
        // four bytes in the stream instead of two.
        ar << CString("Old") << 240.0 << 30.0 << 12.0 << (short)1;
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    CRWallType fresh;
    Load(fresh, bytes, 151);
    // Stored as 30 then 12, read as 12 then 30: the old record has the leaf before the gap, while
    // the layer list starts with the gap.
    EXPECT_EQ(Layers(fresh), (std::vector<double> {12.0, 30.0}));
    EXPECT_EQ(fresh.m_nKind, 1);
    EXPECT_TRUE(fresh.m_bSupport);
    EXPECT_EQ(fresh.m_nTextureFactor, 400);
    EXPECT_EQ(fresh.m_dWallPlateDepth, 50.0);
}

TEST(RWallTypeTest, AFirewallKeepsOneLayer)
{
    for (bool bSupport : {true, false})
    {
        SCOPED_TRACE(bSupport);
        // The constructor takes the leaf thickness 100 before the gap 20, yet the gap becomes the
        // first list entry.
        CRWallType type("F", 300.0, 100.0, 20.0, CRWallType::KIND_FIREWALL);
        type.m_arLayers.Add(50.0);
        type.m_arLayers.Add(90.0);
        type.m_bSupport = bSupport;
        CRWallType back;
        Load(back, Store(type, 589), 589);
        // With support, the leaves and the cavity merge into one layer: 100 + 50 + 90 = 240.
        // Without it, the outer pair is dropped and the inner leaf stays 100. The support flag
        // ends up cleared either way.
        EXPECT_EQ(Layers(back), (std::vector<double> {20.0, bSupport ? 240.0 : 100.0}));
        EXPECT_FALSE(back.m_bSupport);
    }
}

TEST(RWallTypeTest, IdentityAllowsATenthOfAMillimetreAndCopiesAreIndependent)
{
    CRWallType type;
    MakeCavityType(type);
    struct Case
    {
        const char* pszName;
        void (*fnChange)(CRWallType&);
        bool bIdentical;
    };
    // Lengths may differ by 0.05 but not by 0.2. Names are compared with case, and the colour
    // value counts even though its use flag is unchanged.
    const Case cases[] = {
        {"width by 0.05", [](CRWallType& t) { t.m_dWidth += 0.05; }, true},
        {"width by 0.2", [](CRWallType& t) { t.m_dWidth += 0.2; }, false},
        {"layer by 0.05", [](CRWallType& t) { t.m_arLayers[2] += 0.05; }, true},
        {"colour", [](CRWallType& t) { t.m_PrintColor.vSet(0); }, false},
        {"name case", [](CRWallType& t) { t.m_strName = "w"; }, false},
        {"cavity masonry", [](CRWallType& t) { t.m_bCavityMasonryAbove = true; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // pDuplicate allocates a new object that the caller must delete. A fresh copy per row
        // keeps one row's change out of the next.
        CRWallType* pCopy = CRWallType::pDuplicate(&type);
        EXPECT_TRUE(pCopy->bIsIdentical(type));
        c.fnChange(*pCopy);
        EXPECT_EQ(pCopy->bIsIdentical(type), c.bIdentical);
        // Checked in both directions, so the comparison has to be symmetric. A false result also
        // shows that the change did not reach the source.
        EXPECT_EQ(type.bIsIdentical(*pCopy), c.bIdentical);
        delete pCopy;
    }

    CRWallType* pCopy = CRWallType::pDuplicate(&type);
    pCopy->m_nCavityConstruction = 3;
    EXPECT_TRUE(CRWallType::bTrussRelevantChange(pCopy, &type));
    // Put back first, so that the next check sees the width change alone. Even 300 to 10 does not
    // count as relevant to trusses, while cavity construction 2 to 3 does.
    pCopy->m_nCavityConstruction = type.m_nCavityConstruction;
    pCopy->m_dWidth = 10.0;
    EXPECT_FALSE(CRWallType::bTrussRelevantChange(pCopy, &type));
    delete pCopy;
}

TEST(RWallTypeTest, TheDefaultTextureNameStoresNoTexture)
{
    vUseResourceLibrary();
    CRWallType type;
    // The default name is recognised whatever its case: here it is in capitals, in the archive
    // line test in lower case, and both leave an empty texture.
    type.vSetTexture("(DEFAULT)");
    EXPECT_EQ(type.strGetTexture(), CString(""));
    type.vSetTexture("stone.bmp");
    EXPECT_EQ(type.strGetTexture(), CString("stone.bmp"));

    CRWallTypeAr ar;
    CRWallType a("A", 1, 1, 1, 0), b("B", 1, 1, 1, 0);
    ar.Add(&a);
    ar.Add(&b);
    // Unlike the default texture name, type names are looked up with case, and a miss gives
    // nullptr.
    EXPECT_EQ(ar.pFind("B"), &b);
    EXPECT_EQ(ar.pFind("b"), nullptr);
}

TEST(RWallTypeTest, SectionQueriesMeasureFromTheInsideFace)
{
    CRWallType type;
    MakeCavityType(type); // 20 gap, 100 inner leaf, 50 cavity, 90 outer leaf, 300 wide, no support
    // Layers are counted from 0 as gap and leaf pairs, so layer 1 is the 50 cavity with the 90
    // leaf. An index outside the list gives thickness 0, whereas dGetLayerStart throws for it.
    EXPECT_EQ(type.dGetLayerThickness(1), 90.0);
    EXPECT_EQ(type.dGetLayerThickness(2), 0.0);
    EXPECT_EQ(type.dGetLayerThickness(-1), 0.0);
    // 20 + 100 + 50 = 170. The structure depth leaves out the first gap: 100 + 50 + 90 = 240.
    EXPECT_EQ(type.dGetLayerStart(1), 170.0);
    EXPECT_EQ(type.dGetStructureDepth(), 240.0);
    EXPECT_EQ(type.dGetBearingDepth(), 100.0);
    EXPECT_EQ(type.dGetZoneWidth(0), 120.0);
    // The last zone runs on to the outer face: 300 - 170 = 130, more than the 90 leaf. Zone 0 is
    // 20 + 100 = 120.
    EXPECT_EQ(type.dGetZoneWidth(1), 130.0);
    EXPECT_EQ(type.dGetZoneWidth(2), 0.0);
    struct Case { int nSide; double dWhole, dLayer1; };
    // Side 0 is a middle, 1 the inside face, 2 and 3 the near and far face of the leaf, 4 the full
    // width; the unknown side 7 gives 0. For the whole wall side 0 is 20 + 100 / 2 = 70. For layer
    // 1 it is 140, the middle of 20 to 260.
    for (const Case c : {Case{0, 70.0, 140.0}, Case{1, 0.0, 0.0}, Case{2, 20.0, 170.0}, Case{3, 120.0, 260.0},
                         Case{4, 300.0, 300.0}, Case{7, 0.0, 0.0}})
    {
        EXPECT_EQ(type.dGetSideOffset(c.nSide), c.dWhole) << c.nSide;
        EXPECT_EQ(type.dGetLayerSideOffset(1, c.nSide), c.dLayer1) << c.nSide;
    }
    // Support makes both leaves bear together, so the far face moves from 120 to 20 + 240 = 260.
    type.m_bSupport = true;
    EXPECT_EQ(type.dGetSideOffset(3), 260.0);
    EXPECT_EQ(type.dGetBearingDepth(), 240.0);

    CRWallType empty;
    EXPECT_AFX_THROW(empty.dGetSideOffset(0), CException);
    EXPECT_EQ(empty.dGetSideOffset(3), 0.0);
    EXPECT_AFX_THROW(type.dGetLayerStart(2), CException);
}

TEST(RWallTypeTest, TheArchiveLineKeepsEveryFieldAndRefusesShortLines)
{
    vUseResourceLibrary();
    CRWallType type;
    MakeCavityType(type);
    const CString strLine = type.strGetArchiveLine();
    // Leaf comes before gap in both pairs: 100 then 20, 90 then 50. After the second bar, 4, 1 and
    // 2 are construction, masonry above and cavity construction.
    EXPECT_EQ(strLine, CString("W,300.00,100.00,20.00,0,90.000000,50.000000,0|brick.bmp,250|4,1,2,0,75.000000"));
    CRWallType read;
    ASSERT_TRUE(read.bReadArchiveLine(strLine));
    // The line carries no print colour, so a difference in colour is the one accepted reason for
    // not being identical.
    EXPECT_TRUE(read.bIsIdentical(type) || !read.m_PrintColor.bEquals(type.m_PrintColor));
    EXPECT_EQ(Layers(read), Layers(type));
    EXPECT_EQ(read.m_nTextureFactor, 250);
    EXPECT_EQ(read.m_nConstruction, 4);
    EXPECT_EQ(read.m_dWallPlateDepth, 75.0);

    struct Case { const char* pszLine; bool bRead; std::vector<double> layers; int nKind; const char* pszTexture; int nFactor; };
    // Four values are the minimum, and blanks around them are ignored. A second layer needs the
    // eighth value too: 5 and 6 without it are dropped, while 60, 30, 1 gives cavity 30 and leaf
    // 60. An empty or absent factor stays 400.
    const Case aCases[] = {
        {"A,200,100", false, {}, 0, "", 400},
        {"A, 200 , 100 ,10", true, {10, 100}, 0, "", 400},
        {"A,200,100,10,1,5,6", true, {10, 100}, 1, "", 400},
        {"A,200,100,10,1,60,30,1||", true, {10, 100, 30, 60}, 1, "", 400},
        {"A,200,100,10,0|(default),300", true, {10, 100}, 0, "", 300},
        {"A,200,100,10,0|stone.bmp", true, {10, 100}, 0, "stone.bmp", 400},
    };
    for (const Case& c : aCases)
    {
        CRWallType t;
        EXPECT_EQ(t.bReadArchiveLine(c.pszLine), c.bRead) << c.pszLine;
        if (!c.bRead)
        {
            // A refused line must leave the type untouched, so the name is still empty.
            EXPECT_TRUE(t.m_strName.IsEmpty());
            continue;
        }
        EXPECT_EQ(Layers(t), c.layers) << c.pszLine;
        EXPECT_EQ(t.m_nKind, c.nKind) << c.pszLine;
        EXPECT_EQ(t.m_strTexture, CString(c.pszTexture)) << c.pszLine;
        EXPECT_EQ(t.m_nTextureFactor, c.nFactor) << c.pszLine;
    }
    // A firewall read with support spans both leaves and the cavity.
    CRWallType fire;
    ASSERT_TRUE(fire.bReadArchiveLine("F,300,100,20,2,90,50,1"));
    EXPECT_EQ(Layers(fire), (std::vector<double>{20, 240}));
    EXPECT_FALSE(fire.m_bSupport);
}

TEST(RWallTypeTest, TheScriptLineNamesTheSecondLayerOnlyWhenThereIsOne)
{
    CRWallType type;
    MakeCavityType(type);
    CRScriptOut out;
    type.vWriteScript(out);
    // The cavity precedes the outer leaf here, the reverse of the archive line. A single-layer
    // type ends after its name, without the four trailing values.
    EXPECT_EQ(out.strGetText(), CString("NewWallTypeEx 0,300.00,100.00,20.00,\"W\",1,50.00,90.00,0\n"));
    CRWallType single("S", 150.0, 100.0, 25.0, 1);
    out.vClear();
    single.vWriteScript(out);
    EXPECT_EQ(out.strGetText(), CString("NewWallTypeEx 1,150.00,100.00,25.00,\"S\"\n"));
}
