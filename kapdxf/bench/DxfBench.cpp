// How fast a drawing is written: one million entities (lines, arcs, texts and
// four-vertex polylines) through the exported functions, beside the time the
// disk needs for the same bytes handed over in one buffered write. Run by
// hand; the peak memory shows with GNU time:
//
//     cmake --build build/<dir> --target bench_kapdxf_dxf
//     build/<dir>/bench_kapdxf_dxf
//     /usr/bin/time -v build/<dir>/bench_kapdxf_dxf --benchmark_filter='WriteDrawing/1'  # peak memory
#include "kapdxf/DxfExports.h"

#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const int s_nEntities = 1000000;

CString strBenchPath(const char* pszName)
{
    char szTemp[MAX_PATH] = "";
    GetTempPath(MAX_PATH, szTemp);
    return CString(szTemp) + pszName;
}

void vWriteDrawing(const CString& strPath, int nVersion)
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
        vDXFAddLine(x, y, 0.0, x + 55.25, y + 12.125, 0.0);
        vDXFAddArc(x, y, 0.0, 12.5 + i % 10, (i % 360) * 1.0, ((i + 90) % 360) * 1.0);
        vDXFAddText(x, y + 20.0, 0.0, 8.0, 0.0, 0, 0, "Standard", "T12");
        vDXFAddPolyLine(i % 2);
        for (int k = 0; k < 4; k++)
            vDXFAddVertex(x + k * 10.0, y + (k % 2) * 7.5, 0.0);
        vDXFEndPolyLine();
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

} // namespace

// Argument: the version index (0 R12, 1 AC1015).
BENCHMARK(BM_WriteDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameBytesAtOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
