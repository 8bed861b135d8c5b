// The build's plan-data writer: reads the six plans from the screens and
// writes them to FILE as the constant data the program is built with
// (built_in_plan_data.h). A screen that cannot be read fails the build with
// the reader's message.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "bands/plan_data_source.h"
#include "bands/screen_plans.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tavrimon_write_plan_data FILE\n";
    return 2;
  }
  const std::string file = argv[1];
  try {
    const std::string source = tavrimon::plans::planDataSource(tavrimon::plans::readScreenPlans());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file);
  } catch (const std::exception& error) {
    std::remove(file.c_str());
    std::cerr << "tavrimon_write_plan_data: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
