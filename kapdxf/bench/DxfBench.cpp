// How fast a drawing is written: one million entities (lines, arcs, texts and
// four-vertex polylines) through the exported functions, beside the time the
// disk needs for the same bytes handed over in one buffered write, and (for
// AC1015) beside a minimal writer that formats the same entities' group codes
// with the cheapest means; BM_WriterBesideMinimal writes with both in turns,
// the whole drawing and each kind of entity alone, and prints their ratio.
// Run by hand; the peak memory shows with GNU time:
//
//     cmake --build build/<dir> --target bench_kapdxf_dxf
//     build/<dir>/bench_kapdxf_dxf
//     /usr/bin/time -v build/<dir>/bench_kapdxf_dxf --benchmark_filter='WriteDrawing/1'  # peak memory
#include "kapdxf/DxfExports.h"

#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const int s_nEntities = 1000000;

// The kinds of entity a drawing is made of, as the bits of its argument.
enum
{
    kLines = 1,
    kArcs = 2,
    kTexts = 4,
    kPolylines = 8,
    kAllKinds = 15
};

CString strBenchPath(const char* pszName)
{
    char szTemp[MAX_PATH] = "";
    GetTempPath(MAX_PATH, szTemp);
    return CString(szTemp) + pszName;
}

void vWriteDrawing(const CString& strPath, int nVersion, int nKinds = kAllKinds)
{
    const double adDashed[] = {10.0, -5.0};
    bDXFOpen(strPath, nVersion);
    vDXFSetExtents(0.0, 0.0, 100000.0, 100000.0);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    for (int i = 0; i < s_nEntities / 4; i++)
    {
        // A handful of layers and line types, switched as the drawing
        // device does per object.
        bDXFSetLayer(i % 3 == 0 ? "Walls" : (i % 3 == 1 ? "Roof planes" : "Trusses"), 1 + i % 7);
        if (i % 2)
            vDXFSetLineType("DASHED", adDashed, 2);
        else
            vDXFSetLineType("CONTINUOUS", nullptr, 0);
        double x = (i % 1000) * 97.3;
        double y = (i / 1000) * 101.7;
        if (nKinds & kLines)
            vDXFAddLine(x, y, 0.0, x + 55.25, y + 12.125, 0.0);
        if (nKinds & kArcs)
            vDXFAddArc(x, y, 0.0, 12.5 + i % 10, (i % 360) * 1.0, ((i + 90) % 360) * 1.0);
        if (nKinds & kTexts)
            vDXFAddText(x, y + 20.0, 0.0, 8.0, 0.0, 0, 0, "Standard", "T12");
        if (nKinds & kPolylines)
        {
            vDXFAddPolyLine(i % 2);
            for (int k = 0; k < 4; k++)
                vDXFAddVertex(x + k * 10.0, y + (k % 2) * 7.5, 0.0);
            vDXFEndPolyLine();
        }
    }
    vDXFClose();
}

ULONGLONG nFileSize(const CString& strPath)
{
    CFileStatus status;
    return CFile::GetStatus(strPath, status) ? status.m_size : 0;
}

std::string strReadAll(const CString& strPath)
{
    CFile file(strPath, CFile::modeRead | CFile::typeBinary);
    std::string strBytes((size_t)file.GetLength(), '\0');
    file.Read(&strBytes[0], (UINT)strBytes.size());
    return strBytes;
}

void BM_WriteDrawing(benchmark::State& state)
{
    int nVersion = (int)state.range(0);
    CString strPath = strBenchPath("kapdxf_bench.dxf");
    for (auto _ : state)
        vWriteDrawing(strPath, nVersion);
    // Only the size: reading the file back would count its bytes in the
    // writer's peak memory.
    const ULONGLONG nBytes = nFileSize(strPath);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
    state.counters["file_MB"] = (double)nBytes / 1e6;
    CFile::Remove(strPath);
}

void BM_WriteSameBytesAtOnce(benchmark::State& state)
{
    int nVersion = (int)state.range(0);
    CString strPath = strBenchPath("kapdxf_bench.dxf");
    vWriteDrawing(strPath, nVersion);
    std::string strBytes = strReadAll(strPath);
    CString strCopy = strBenchPath("kapdxf_bench_copy.dxf");
    for (auto _ : state)
    {
        CFile file(strCopy, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(strBytes.data(), (UINT)strBytes.size());
        file.Close();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)strBytes.size());
    state.counters["file_MB"] = (double)strBytes.size() / 1e6;
    CFile::Remove(strPath);
    CFile::Remove(strCopy);
}

// The anchor of the AC1015 writer: the same entities with the same group
// codes and values, formatted with to_chars straight into one buffer that
// goes to the file in pieces of the writer's size, and nothing else: no
// layers or line types looked up, no handle owners kept. The sections
// around the entities are the library's own bytes, taken beforehand.
class CMinimalDxf
{
public:
    explicit CMinimalDxf(CFile& file) : m_file(file), m_strBuffer(1 << 18, '\0') {}
    ~CMinimalDxf() { vFlush(); }

    void vBytes(const char* p, size_t n)
    {
        if (m_nUsed + n > m_strBuffer.size())
            vFlush();
        if (n > m_strBuffer.size()) {
            m_file.Write(p, (UINT)n);
            return;
        }
        memcpy(&m_strBuffer[m_nUsed], p, n);
        m_nUsed += n;
    }
    // A group whose code and text are known beforehand, as "0\r\nLINE\r\n".
    template <size_t N> void vFixed(const char (&sz)[N]) { vBytes(sz, N - 1); }
    void vText(int nCode, const char* psz, size_t n)
    {
        char* p = pRoom(16 + n);
        p = std::to_chars(p, p + 12, nCode).ptr;
        *p++ = '\r';
        *p++ = '\n';
        memcpy(p, psz, n);
        p += n;
        *p++ = '\r';
        *p++ = '\n';
        m_nUsed = size_t(p - m_strBuffer.data());
    }
    void vReal(int nCode, double d)
    {
        char* p = pRoom(64);
        p = std::to_chars(p, p + 12, nCode).ptr;
        *p++ = '\r';
        *p++ = '\n';
        char* pNumber = p;
        p = std::to_chars(p, p + 40, d, std::chars_format::fixed, 6).ptr;
        while (p - pNumber > 1 && p[-1] == '0' && p[-2] != '.')
            --p;
        *p++ = '\r';
        *p++ = '\n';
        m_nUsed = size_t(p - m_strBuffer.data());
    }
    void vHandle(unsigned n)
    {
        char* p = pRoom(16);
        *p++ = '5';
        *p++ = '\r';
        *p++ = '\n';
        p = std::to_chars(p, p + 8, n, 16).ptr;
        for (char* q = p - 1; q >= m_strBuffer.data() + m_nUsed + 3; --q)
            if (*q >= 'a')
                *q = char(*q - 32);
        *p++ = '\r';
        *p++ = '\n';
        m_nUsed = size_t(p - m_strBuffer.data());
    }

private:
    char* pRoom(size_t n)
    {
        if (m_nUsed + n > m_strBuffer.size())
            vFlush();
        return &m_strBuffer[m_nUsed];
    }
    void vFlush()
    {
        if (m_nUsed)
            m_file.Write(m_strBuffer.data(), (UINT)m_nUsed);
        m_nUsed = 0;
    }

    CFile& m_file;
    std::string m_strBuffer;
    size_t m_nUsed = 0;
};

void vWriteMinimal(const CString& strPath, const std::string& strBefore, const std::string& strAfter,
                   int nKinds = kAllKinds)
{
    // The layer names the writer makes of layer and line type, as the loop
    // of vWriteDrawing switches them.
    const char* const apszLayers[6] = {"Walls", "Roof_planes_DASHED", "Trusses",
                                       "Walls_DASHED", "Roof_planes", "Trusses_DASHED"};
    CFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    {
        CMinimalDxf dxf(file);
        dxf.vBytes(strBefore.data(), strBefore.size());
        unsigned nHandle = 0x1C;
        for (int i = 0; i < s_nEntities / 4; i++) {
            const char* pszLayer = apszLayers[i % 6];
            const size_t nLayer = strlen(pszLayer);
            auto lHead = [&] {
                dxf.vHandle(nHandle++);
                dxf.vFixed("330\r\n13\r\n100\r\nAcDbEntity\r\n67\r\n0\r\n");
                dxf.vText(8, pszLayer, nLayer);
                dxf.vFixed("62\r\n256\r\n6\r\nByLayer\r\n370\r\n-1\r\n48\r\n1.0\r\n60\r\n0\r\n");
            };
            const double x = (i % 1000) * 97.3;
            const double y = (i / 1000) * 101.7;
            if (nKinds & kLines) {
                dxf.vFixed("0\r\nLINE\r\n");
                lHead();
                dxf.vFixed("100\r\nAcDbLine\r\n");
                dxf.vReal(10, x), dxf.vReal(20, y), dxf.vReal(30, 0.0);
                dxf.vReal(11, x + 55.25), dxf.vReal(21, y + 12.125), dxf.vReal(31, 0.0);
                dxf.vFixed("39\r\n0.0\r\n210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n");
            }
            if (nKinds & kArcs) {
                dxf.vFixed("0\r\nARC\r\n");
                lHead();
                dxf.vFixed("100\r\nAcDbCircle\r\n39\r\n0.0\r\n");
                dxf.vReal(10, x), dxf.vReal(20, y), dxf.vReal(30, 0.0), dxf.vReal(40, 12.5 + i % 10);
                dxf.vFixed("210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n100\r\nAcDbArc\r\n");
                dxf.vReal(50, (i % 360) * 1.0), dxf.vReal(51, ((i + 90) % 360) * 1.0);
            }
            if (nKinds & kTexts) {
                dxf.vFixed("0\r\nTEXT\r\n");
                lHead();
                dxf.vFixed("100\r\nAcDbText\r\n1\r\nT12\r\n");
                dxf.vReal(10, x), dxf.vReal(20, y + 20.0), dxf.vReal(30, 0.0);
                dxf.vFixed("40\r\n8.0\r\n41\r\n1.0\r\n50\r\n0.0\r\n51\r\n0.0\r\n7\r\nStandard\r\n");
                dxf.vReal(11, x), dxf.vReal(21, y + 20.0), dxf.vReal(31, 0.0);
                dxf.vFixed("210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n"
                           "71\r\n0\r\n72\r\n0\r\n100\r\nAcDbText\r\n73\r\n0\r\n");
            }
            if (nKinds & kPolylines) {
                dxf.vFixed("0\r\nPOLYLINE\r\n");
                lHead();
                dxf.vFixed("100\r\nAcDb3dPolyline\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n");
                if (i % 2)
                    dxf.vFixed("70\r\n9\r\n");
                else
                    dxf.vFixed("70\r\n8\r\n");
                dxf.vFixed("75\r\n0\r\n210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n");
                const unsigned nSeqEnd = nHandle++;
                for (int k = 0; k < 4; k++) {
                    dxf.vFixed("0\r\nVERTEX\r\n");
                    dxf.vHandle(nHandle++);
                    dxf.vFixed("100\r\nAcDbEntity\r\n");
                    dxf.vText(8, pszLayer, nLayer);
                    dxf.vFixed("62\r\n256\r\n100\r\nAcDbVertex\r\n100\r\nAcDb3dPolylineVertex\r\n");
                    dxf.vReal(10, x + k * 10.0), dxf.vReal(20, y + (k % 2) * 7.5), dxf.vReal(30, 0.0);
                    dxf.vFixed("70\r\n32\r\n");
            }
            dxf.vFixed("0\r\nSEQEND\r\n");
            dxf.vHandle(nSeqEnd);
            dxf.vFixed("100\r\nAcDbEntity\r\n");
            dxf.vText(8, pszLayer, nLayer);
            }
        }
        dxf.vBytes(strAfter.data(), strAfter.size());
    }
    file.Close();
}

// The library's sections before and after the entities of a drawing of
// these kinds, and the size of its whole file.
struct SAroundEntities
{
    std::string strBefore;
    std::string strAfter;
    size_t nWriterBytes;
};
SAroundEntities aroundEntities(int nKinds)
{
    CString strPath = strBenchPath("kapdxf_bench.dxf");
    vWriteDrawing(strPath, 1, nKinds);
    const std::string strBytes = strReadAll(strPath);
    const size_t nStart = strBytes.find("ENTITIES\r\n") + 10;
    const size_t nEnd = strBytes.rfind("0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nOBJECTS");
    CFile::Remove(strPath);
    return {strBytes.substr(0, nStart), strBytes.substr(nEnd), strBytes.size()};
}

void BM_MinimalWriterAC1015(benchmark::State& state)
{
    const SAroundEntities around = aroundEntities(kAllKinds);
    const std::string& strBefore = around.strBefore;
    const std::string& strAfter = around.strAfter;
    CString strMinimal = strBenchPath("kapdxf_bench_minimal.dxf");
    for (auto _ : state)
        vWriteMinimal(strMinimal, strBefore, strAfter);
    const ULONGLONG nBytes = nFileSize(strMinimal);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)nBytes);
    state.counters["file_MB"] = (double)nBytes / 1e6;
    state.counters["writer_file_MB"] = (double)around.nWriterBytes / 1e6;
    CFile::Remove(strMinimal);
}

// The writer and the minimal writer in turns, each iteration one drawing of
// each, on the processor's time of the process and on the clock, so that a
// busy machine weighs on both alike. Argument: the kinds of entity.
void BM_WriterBesideMinimal(benchmark::State& state)
{
    const int nKinds = (int)state.range(0);
    const SAroundEntities around = aroundEntities(nKinds);
    const CString strPath = strBenchPath("kapdxf_bench.dxf");
    const CString strMinimal = strBenchPath("kapdxf_bench_minimal.dxf");
    double adCpu[2] = {0.0, 0.0}, adClock[2] = {0.0, 0.0};
    auto lTime = [&](int nWhich, auto lWrite) {
        const std::clock_t nCpu = std::clock();
        const auto t0 = std::chrono::steady_clock::now();
        lWrite();
        adClock[nWhich] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        adCpu[nWhich] += double(std::clock() - nCpu) / CLOCKS_PER_SEC;
    };
    for (auto _ : state)
    {
        lTime(0, [&] { vWriteDrawing(strPath, 1, nKinds); });
        lTime(1, [&] { vWriteMinimal(strMinimal, around.strBefore, around.strAfter, nKinds); });
    }
    const double nRuns = (double)state.iterations();
    state.counters["writer_cpu_ms"] = adCpu[0] / nRuns * 1e3;
    state.counters["minimal_cpu_ms"] = adCpu[1] / nRuns * 1e3;
    state.counters["ratio_cpu"] = adCpu[0] / adCpu[1];
    state.counters["ratio_clock"] = adClock[0] / adClock[1];
    CFile::Remove(strPath);
    CFile::Remove(strMinimal);
}

} // namespace

// Argument: the version index (0 R12, 1 AC1015).
BENCHMARK(BM_WriteDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameBytesAtOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MinimalWriterAC1015)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument: the kinds (15 all, 1 lines, 2 arcs, 4 texts, 8 polylines).
BENCHMARK(BM_WriterBesideMinimal)
    ->Arg(kAllKinds)
    ->Arg(kLines)
    ->Arg(kArcs)
    ->Arg(kTexts)
    ->Arg(kPolylines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
