// Preloaded into the sanitizer runs only: leaves every shared object mapped when it is
// closed, so that leak reports from drivers SDL loads and unloads name their library
// and can be told apart from the project's own.
extern "C" int dlclose(void *)
{
    return 0;
}
