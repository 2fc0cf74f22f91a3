/*
 * Runs the dialog: builds Form1's window, loops until it closes, then returns the loop's code.
 */
#include "TForm1.h"

#include "shell/Shell.h"

int main(int argc, char** argv)
{
    return shell::run(argc, argv, Form1);
}
