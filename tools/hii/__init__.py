"""Compilers for HII data: string tables, forms, the setup-data blob and default stores."""
