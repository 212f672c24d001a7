/*
 * Declares the plain recursion whose time the Fibonacci kernel is compared with.
 */
#pragma once

unsigned ReferenceFibonacci(unsigned n);
