#pragma once
namespace Placer {
int RunMain(int argc, char** argv);
}
