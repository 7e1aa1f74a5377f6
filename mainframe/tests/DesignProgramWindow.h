// A window of the truss design program's class in the test's own process:
// the program finds it as it would find the running design program, and it
// keeps the command codes the program sends it.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <vector>

class CDesignProgramWindow
{
public:
    CDesignProgramWindow()
    {
        Commands().clear();
        WNDCLASS wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "ZolWClass";
        RegisterClass(&wc);
        m_hWnd = CreateWindow("ZolWClass", "design program", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
    }
    ~CDesignProgramWindow()
    {
        DestroyWindow(m_hWnd);
        UnregisterClass("ZolWClass", AfxGetInstanceHandle());
    }
    CDesignProgramWindow(const CDesignProgramWindow&) = delete;
    CDesignProgramWindow& operator=(const CDesignProgramWindow&) = delete;

    // The codes of the commands received, in order.
    static std::vector<WPARAM>& Commands()
    {
        static std::vector<WPARAM> s_aCommands;
        return s_aCommands;
    }

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        if (nMsg == RegisterWindowMessage("DIDOZE"))
        {
            Commands().push_back(wParam);
            return 0;
        }
        return DefWindowProc(hWnd, nMsg, wParam, lParam);
    }
};
