#include "loader/LoaderPages.h"

#include "loader/ProgramLoader.h"

void RegisterLoaderPages()
{
    CProgramLoader::Register();
}
