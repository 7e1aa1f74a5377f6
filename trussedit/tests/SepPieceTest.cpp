// Loose timber pieces: their stored form per format version and the
// sections they write for the batched cutting bill.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"

namespace
{

// Stores loose timber pieces in several format versions and writes them as sections of a
// cutting-bill file, then reads both back. The pieces share fixed sizes, with a gross length of
// 2700 against a net one of 2400, so a value filled in by the reader can be told from a stored
// one. The section tests own their pieces through m_aPieces and look up single keys in the written
// file.
CRSepPiece* pPiece(const char* pszMark, short nQuantity, short nSet)
{
    auto* p = new CRSepPiece;
    p->m_strMark = pszMark;
    p->m_nMemberKind = 3;
    p->m_nQuantity = nQuantity;
    p->m_nProductionSet = nSet;
    p->m_dWidth = 45.0;
    p->m_dHeight = 120.0;
    p->m_dLength = 2400.0;
    p->m_dGrossLength = 2700.0;
    p->m_strGrade = "C24";
    return p;
}

TEST(SepPiece, OlderFormatsFillGrossLengthAndProductionSet)
{
    struct Case
    {
        short nFormat;
        double dGross;
        short nSet;
    };
    // Each pair stands on both sides of a format change. Format 145 reads no gross length and
    // takes the net 2400 instead; 146 reads 2700. Up to 354 the stored set 3 comes back as 1; from
    // 355 it is kept.
    const Case aCases[] = {{145, 2400.0, 1}, {146, 2700.0, 1}, {354, 2700.0, 1}, {355, 2700.0, 3}};
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        std::unique_ptr<CRSepPiece> pStored(pPiece("P1", 4, 3));
        std::vector<BYTE> aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { pStored->Serialize(ar); });
        CRSepPiece loaded;
        // The gross length is always written, though old readers skip it.
        const bool bAll = bLoadFromDoc(doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(bAll, c.nFormat > 145) << c.nFormat;
        EXPECT_EQ(loaded.m_strMark, CString("P1")) << c.nFormat;
        EXPECT_EQ(loaded.m_nMemberKind, 3) << c.nFormat;
        EXPECT_EQ(loaded.m_nQuantity, 4) << c.nFormat;
        EXPECT_EQ(loaded.m_strGrade, CString("C24")) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dGrossLength, c.dGross) << c.nFormat;
        EXPECT_EQ(loaded.m_nProductionSet, c.nSet) << c.nFormat;
    }
}

class SepPieceIni : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        std::filesystem::create_directories(DrivePath("d/jobs/pieces"));
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        // The array does not own its pieces, so they are deleted here.
        for (INT_PTR i = 0; i < m_aPieces.GetSize(); ++i)
            delete m_aPieces.pGetAt(i);
        RuntimeDrivesTest::TearDown();
    }
    CString Key(const char* pszSection, const char* pszKey) const
    {
        // The default text makes an absent key differ from one written empty.
        return strGetProfileString(pszSection, pszKey, "<none>", m_strFile);
    }
    CKapDoc m_doc;
    CRPieceAr m_aPieces;
    const CString m_strFile = "D:\\jobs\\pieces\\general.zqi";
};

TEST_F(SepPieceIni, CountIsMultipliedByTheRoofsWhenAsked)
{
    m_aPieces.Add(pPiece("P1", 4, 1));
    // Value 175 asks for the multiplication and 155 holds the number of roofs: 4 pieces times 3
    // roofs give 12.
    m_doc.pGetCommon()->vSetInt(175, 1);
    m_doc.pGetCommon()->vSetInt(155, 3);
    m_aPieces.vWriteIni(&m_doc, m_strFile, 0);
    EXPECT_EQ(Key("Piece_1", "Count"), CString("12"));
    EXPECT_EQ(Key("Piece_1", "Mark"), CString("P1"));
    // The type is written one higher than the stored kind, 3 becoming 4.
    EXPECT_EQ(Key("Piece_1", "Type"), CString("4"));
    EXPECT_EQ(Key("Piece_1", "SplitProd"), CString("1"));
    EXPECT_EQ(Key("Piece_1", "Thick"), CString("45.000000"));
    EXPECT_EQ(Key("Piece_1", "LengthGross"), CString("2700.000000"));
    EXPECT_EQ(Key("Piece_1", "Grade"), CString("C24"));
    EXPECT_EQ(Key("Pieces", "Count"), CString("1"));
}

TEST_F(SepPieceIni, OneProductionSetIsNumberedOnItsOwn)
{
    m_aPieces.Add(pPiece("P1", 1, 1));
    m_aPieces.Add(pPiece("P2", 2, 2));
    m_aPieces.Add(pPiece("P3", 3, 2));
    // The last argument picks set 2, while 0 in the test above applied no such choice. Numbering
    // counts the written pieces, so P2 becomes Piece_1, and the total is 2 and not 3.
    m_aPieces.vWriteIni(&m_doc, m_strFile, 2);
    EXPECT_EQ(Key("Piece_1", "Mark"), CString("P2"));
    EXPECT_EQ(Key("Piece_2", "Mark"), CString("P3"));
    EXPECT_EQ(Key("Piece_3", "Mark"), CString("<none>"));
    EXPECT_EQ(Key("Pieces", "Count"), CString("2"));
    // Without a document nothing is written. A fresh file is used because the first one already
    // holds a count.
    m_aPieces.vWriteIni(nullptr, "D:\\jobs\\pieces\\other.zqi", 0);
    EXPECT_EQ(strGetProfileString("Pieces", "Count", "<none>", "D:\\jobs\\pieces\\other.zqi"), CString("<none>"));
}

} // namespace
