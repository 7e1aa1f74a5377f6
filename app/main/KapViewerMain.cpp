// Entry point of KapViewer. The application object and its start-up grow with
// the application shell; until then the program reports what it is.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::printf("KapViewer 25.231.0\n");
    return 0;
}
