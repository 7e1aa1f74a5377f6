// The pass that writes the design files of many marks at once holds the
// project common file for the whole pass: the files it leaves are, byte for
// byte, those of writing the marks one after another, each opening and
// closing the common file for itself.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "designlink/TrussMarks.h"
#include "designlink/tests/CachedJobTest.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "mainframe/DesignNameLists.h"
#include "runtime/Profile.h"
#include "trussdata/RExchangeSections.h"
#include "trussedit/RDesignLinks.h"

#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <string>

namespace
{
class DesignNamesOfMarksTest : public CachedJobTest
{
protected:
    DesignNamesOfMarksTest() : CachedJobTest("pass") {}
    void SetUp() override
    {
        CachedJobTest::SetUp();
        vSetForcedDoc(m_pDoc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        CachedJobTest::TearDown();
    }
    // Every file of the job folder by name, with its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(DrivePath("d/jobs/pass")))
            if (entry.path().extension() == ".zqi")
                out[entry.path().filename().string()] = ReadHostFile(entry.path());
        return out;
    }
    // The first line of each file that differs, or where one of the two
    // file sets has a file the other lacks.
    static std::string strDiffer(const std::map<std::string, std::string>& a,
                                 const std::map<std::string, std::string>& b)
    {
        std::string strOut;
        for (const auto& [strName, strBytes] : a) {
            auto it = b.find(strName);
            if (it == b.end()) {
                strOut += strName + " only in the first\n";
                continue;
            }
            size_t i = 0;
            while (i < strBytes.size() && i < it->second.size() && strBytes[i] == it->second[i])
                ++i;
            if (i == strBytes.size() && i == it->second.size())
                continue;
            const size_t nLine = strBytes.rfind('\n', i) == std::string::npos ? 0 : strBytes.rfind('\n', i) + 1;
            strOut += strName + ": \"" + strBytes.substr(nLine, strBytes.find('\r', i) - nLine) + "\" against \"" +
                      it->second.substr(nLine, it->second.find('\r', i) - nLine) + "\"\n";
        }
        for (const auto& [strName, strBytes] : b)
            if (a.count(strName) == 0)
                strOut += strName + " only in the second\n";
        return strOut;
    }
    void vRemoveFiles() const
    {
        for (const auto& [strName, strBytes] : files())
            std::filesystem::remove(DrivePath("d/jobs/pass/" + strName));
    }
    // The marks written one after another, the common file opened and
    // closed by each truss's own write.
    void vWriteMarkByMark(const CStringArray& aMarks)
    {
        CRDesignWriteBurst names;
        CSystemFolderBurst systemFolder;
        for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
            if (CRTruss* pTruss = pFindTrussByName(aMarks[i], *m_pDoc->pGetAllTrussAr(), 0, false))
                m_pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, m_pDoc, 1, 0, 0);
    }
};
} // namespace

TEST_F(DesignNamesOfMarksTest, APassOverManyMarksLeavesTheFilesOfWritingThemOneByOne)
{
    // Rafters, planks and joists (whose boards go into the common file),
    // several trusses to a mark, marks out of order.
    struct STruss
    {
        const char* pszMark;
        short nFamily, nVariant;
    } const trusses[] = {
        {"T1", 0, 0}, {"T1", 0, 0}, {"T2", 0, 1}, {"J1", 8, 0}, {"T3", 0, 2}, {"P1", 3, 0},
        {"T2", 0, 1}, {"V1", 0, 4}, {"J2", 8, 1}, {"T10", 0, 0}, {"P1", 3, 0}, {"T4", 0, 3},
    };
    int i = 0;
    for (const STruss& t : trusses)
    {
        pAddTestTruss(m_pDoc, t.pszMark, t.nFamily, t.nVariant, CGPoint(600.0 * i, 0), CGPoint(600.0 * i, 6000 + 50 * i));
        ++i;
    }
    // The joists first and last, so that the common file's last writer
    // differs between the orders.
    const std::vector<std::vector<const char*>> orders = {
        {"T1", "T2", "J1", "T3", "P1", "V1", "J2", "T10", "T4"},
        {"J2", "T4", "T10", "V1", "P1", "T3", "J1", "T2", "T1"},
    };
    // The files written again under another design code, which changes
    // sections of every file and keys of the common file.
    constexpr short nCode = 102, nOtherCode = 3;
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order.front());
        m_pDoc->eDesignCode = nCode;
        CStringArray aMarks;
        for (const char* psz : order)
            aMarks.Add(psz);
        vRemoveFiles();
        vWriteMarkByMark(aMarks);
        const auto byMark = files();
        ASSERT_GT(byMark.count("general.zqi"), 0u);
        ASSERT_GE(byMark.size(), order.size() + 1);
        // Over files already there, as every later write finds them.
        m_pDoc->eDesignCode = nOtherCode;
        vWriteMarkByMark(aMarks);
        const auto byMarkAgain = files();
        m_pDoc->eDesignCode = nCode;

        vRemoveFiles();
        CStringArray aPass;
        aPass.Copy(aMarks);
        vWriteDesignNamesOfMarks(m_pDoc, aPass, 0, nullptr, true);
        EXPECT_EQ(strDiffer(files(), byMark), "");
        EXPECT_FALSE(bIsProfileOpenInCache(strGetExchangeCommonFile(m_pDoc))) << "let go after the pass";
        m_pDoc->eDesignCode = nOtherCode;
        aPass.Copy(aMarks);
        vWriteDesignNamesOfMarks(m_pDoc, aPass, 0, nullptr, true);
        EXPECT_EQ(strDiffer(files(), byMarkAgain), "");
    }
}

TEST_F(DesignNamesOfMarksTest, APassOverARandomHouseLeavesTheFilesOfWritingEachMarkInAPassOfItsOwn)
{
    // A pass over many marks visits, for each file, only the members near
    // the member's lines and those it is linked to; writing a mark in a pass
    // of its own scans them all. Houses of members every way, the bracing
    // and posts along others, ends linked far away, one member across the
    // whole house, marks shared and marks that differ only in letter case.
    std::mt19937 random(63);
    auto dRandom = [&](double dMax) { return std::uniform_real_distribution<double>(0.0, dMax)(random); };
    struct SKind
    {
        short nFamily, nVariant;
    } const kinds[] = {{0, 0}, {0, 0}, {0, 0}, {0, 1}, {3, 0}, {4, 0}, {5, 10}, {6, 0}, {0, 2}};
    for (int nHouse = 0; nHouse < 4; ++nHouse)
    {
        SCOPED_TRACE(nHouse);
        for (int i = 0; i < 70; ++i)
        {
            const SKind kind = kinds[size_t(dRandom(double(std::size(kinds))))];
            // Most across a long house at 600 centres, some every way.
            CGPoint a(600.0 * i, 0), b(600.0 * i, 6000);
            if (dRandom(1.0) < 0.3)
                a = CGPoint(dRandom(42000), dRandom(6000)), b = CGPoint(dRandom(42000), dRandom(6000));
            if (i == 30)
                a = CGPoint(-100, 3000), b = CGPoint(43000, 3100);
            CRTrussAr& aAll = *m_pDoc->pGetTrussAr();
            if ((kind.nFamily == 4 || kind.nFamily == 5) && i > 3 && dRandom(1.0) < 0.7)
            {
                // Along another member, beside it.
                const CRTruss* pAlong = aAll.pGetTruss(INT_PTR(dRandom(double(aAll.GetSize()))));
                const CGPoint d = pAlong->m_Pnt[1] - pAlong->m_Pnt[0];
                a = pAlong->m_Pnt[0] + CGPoint(dRandom(1.0) < 0.5 ? 20.0 : 0.0, 0.0);
                b = a + d * 0.5;
            }
            CString strMark;
            strMark.Format(dRandom(1.0) < 0.2 ? "t%d" : "T%d", int(dRandom(24.0)) + 1);
            pAddTestTruss(m_pDoc, strMark, kind.nFamily, kind.nVariant, a, b);
        }
        CRTrussAr& aAll = *m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            for (short e = 0; e < 2; ++e)
                if (dRandom(1.0) < 0.25)
                {
                    p->m_nEndState[e] = 1;
                    p->m_pEndObject[e] = aAll.pGetTruss(INT_PTR(dRandom(double(aAll.GetSize()))));
                }
            for (int k = int(dRandom(3.0)); k > 0; --k)
                p->m_aLinkedTrusses.Add(aAll.pGetTruss(INT_PTR(dRandom(double(aAll.GetSize())))));
        }
        CStringArray aMarks;
        vGetTrussMarks(aAll, aMarks);

        vRemoveFiles();
        for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        {
            CStringArray aOne;
            aOne.Add(aMarks[i]);
            vWriteMarkByMark(aOne);
        }
        const auto eachOnItsOwn = files();
        ASSERT_GE(eachOnItsOwn.size(), 10u);

        vRemoveFiles();
        CStringArray aPass;
        aPass.Copy(aMarks);
        vWriteDesignNamesOfMarks(m_pDoc, aPass, 0, nullptr, true);
        EXPECT_EQ(strDiffer(files(), eachOnItsOwn), "");

        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            p->m_aLinkedTrusses.RemoveAll();
            for (short e = 0; e < 2; ++e)
            {
                p->m_nEndState[e] = 0;
                p->m_pEndObject[e] = nullptr;
            }
        }
        while (aAll.GetSize() > 0)
        {
            delete aAll.pGetTruss(aAll.GetSize() - 1);
            aAll.RemoveAt(aAll.GetSize() - 1);
        }
    }
}
