#pragma once

#include <QApplication>
#include <QTest>

// Runs several test classes in one test program (one program per subsystem).
template <class Test>
int runOne(int argc, char** argv)
{
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <class... Tests>
int runTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    ((failed += runOne<Tests>(argc, argv)), ...);
    return failed;
}

#define RAVOSSA_TEST_MAIN(...) \
    int main(int argc, char** argv) { return runTests<__VA_ARGS__>(argc, argv); }
