# shared package tests
